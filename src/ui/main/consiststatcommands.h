// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Consist statistics: of the focused consist (a file, or a static consist of
// the structure page, which needs the rolling-stock check), of the player's
// consist (silent: its problems are the check's to show), and the consist
// manager, whose statistics show in the same window.

#include "ui/main/maincommands.h"

class QAction;
class QString;
class TConsistStat;
class TfrmUsedTS;

class TConsistStatCommands : public TMainCommands
{
public:
    explicit TConsistStatCommands(TfrmMain &window);
    void updateActions() override;

    QAction *actConStat = nullptr;
    QAction *actPlConStat = nullptr;
    QAction *actConMan = nullptr;

    void actConStatExecute();
    void showConsistStat(const TConsistStat &stat);

private:
    void statisticsOf(const QString &fileName, bool silent);
    void actPlConStatExecute();
    void actConManExecute();

    TfrmUsedTS *m_usedTS = nullptr; // created on first use, lives with the main window
};
