// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rolling stock of the open activity: the required-stock list on the
// clipboard (the options window first; needs the database), and the online
// lookup of the selected rows (rolling stock or sound among them).

#include "ui/main/maincommands.h"

class QAction;

class TStockCommands : public TMainCommands
{
public:
    explicit TStockCommands(TfrmMain &window);
    void updateActions() override;

    QAction *actCopyTrain = nullptr;
    QAction *actKvist = nullptr;

private:
    void actCopyTrainExecute();
    void actKvistExecute();
};
