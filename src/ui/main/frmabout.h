// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about window: the program's name, version and build time.

#include <QDateTime>
#include <QDialog>

class QLabel;

class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    // When this program was built (the compiler's date and time).
    static QDateTime buildTime();

    QLabel *lblVer = nullptr;
    QLabel *lblBuild = nullptr;

private:
    void retranslate();
    QLabel *lblTitle = nullptr;
};
