// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The debug preparation (debug menu): hide what the open activity does not
// use, hide the files the user picks, and restore every hidden file; the
// report shows in the report window's text mode when "showreport" is set.

#include "ui/main/maincommands.h"

#include <functional>

class QAction;
struct TRenameReport;

class TDebugCommands : public TMainCommands
{
public:
    explicit TDebugCommands(TfrmMain &window);
    void updateActions() override;

    QAction *actDbg = nullptr;
    QAction *actDbgMass = nullptr;
    QAction *actRevert = nullptr;

    // The last command's counts: files renamed or restored, and files that
    // could not be.
    int renamed() const { return m_renamed; }
    int failed() const { return m_failed; }

private:
    void actDbgExecute();
    void actDbgMassExecute();
    void run(const std::function<TRenameReport()> &work);
    void showReport(const TRenameReport &report);

    int m_renamed = 0;
    int m_failed = 0;
};
