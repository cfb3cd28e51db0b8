// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything an operation asks of or tells the user goes through a Prompter:
// questions, message boxes, folder and file choices. The desktop program
// installs one built on Qt dialogs (GuiPrompter); velnor-cli installs
// CliPrompter (stderr, --yes); tests install ScriptedPrompter. So operations run
// headless and are tested without a display. Status, progress and the cancel
// flag of long work go through the StatusSink (statussink.h).
//
// Message boxes carry the program's caption (the localized AppName); callers
// pass only the text.

#include "core/platform/processwide.h"

#include <QString>
#include <QStringList>

enum class PromptIcon { Information, Warning, Error, Question };
enum class PromptButtons { YesNo, YesNoCancel };
enum class PromptAnswer { Yes, No, Cancel };

class Prompter
{
public:
    virtual ~Prompter();

    // A question box with the question icon. `defaultAnswer` is the default
    // button (No before destructive operations). Closing the box without a
    // choice gives Cancel for YesNoCancel and No for YesNo.
    virtual PromptAnswer question(const QString &text, PromptButtons buttons = PromptButtons::YesNo,
                                  PromptAnswer defaultAnswer = PromptAnswer::No) = 0;
    // A box with one OK button.
    virtual void message(PromptIcon icon, const QString &text) = 0;

    // Folder chooser (folders only) with `title` as its text, opening at
    // `initialDir` when it is given. Returns the chosen folder, or an empty
    // string when the user cancels.
    virtual QString chooseFolder(const QString &title, const QString &initialDir) = 0;
    // File choices; `filter` is in Qt's form ("Packages (*.apk);;All files (*)").
    // Empty results mean cancelled.
    virtual QString chooseOpenFile(const QString &title, const QString &initialPath,
                                   const QString &filter) = 0;
    virtual QStringList chooseOpenFiles(const QString &title, const QString &initialPath,
                                        const QString &filter) = 0;
    virtual QString chooseSaveFile(const QString &title, const QString &initialPath,
                                   const QString &filter) = 0;

    // Convenience: a Yes/No question, true only for Yes.
    bool askYesNo(const QString &text, bool defaultYes = false);
};

// The process-wide prompter. Never null: until one is installed a prompter
// that shows nothing, answers every question with its default and cancels
// every choice is used. setPrompter() does not take ownership; pass nullptr to
// go back to the fallback.
Prompter *prompter();
void setPrompter(Prompter *p);

// The installed prompter's folder chooser. Returns false and an empty `dir`
// when the user cancels.
bool BrowseForFolder(const QString &title, const QString &initialDir, QString &dir);

// Installs a prompter for the life of a scope and restores the previous one.
using PrompterScope = ProcessWide<Prompter>::Scope;
