// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop program's Prompter: message boxes and questions with Qt's
// dialogs (captioned with AppName, owned by the active window), file and
// folder choices with QFileDialog. Status and progress go to the main window,
// which is the status sink (core/platform/statussink.h).

#include "core/platform/prompter.h"

class QWidget;

class GuiPrompter : public Prompter
{
public:
    GuiPrompter() = default;

    PromptAnswer question(const QString &text, PromptButtons buttons,
                          PromptAnswer defaultAnswer) override;
    void message(PromptIcon icon, const QString &text) override;
    QString chooseFolder(const QString &title, const QString &initialDir) override;
    QString chooseOpenFile(const QString &title, const QString &initialPath,
                           const QString &filter) override;
    QStringList chooseOpenFiles(const QString &title, const QString &initialPath,
                                const QString &filter) override;
    QString chooseSaveFile(const QString &title, const QString &initialPath,
                           const QString &filter) override;

    // The window that owns the boxes: the active window.
    static QWidget *ownerWindow();
};
