// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests' prompter and status sink: answers come from queues filled
// beforehand and everything asked or shown is recorded, in order, in log() as
// "kind: text" lines ("question: ...", "information: ...", "warning: ...",
// "error: ...", "folder: <title>", "file: <title>", "files: <title>",
// "status0: ...").

#include "core/platform/prompter.h"
#include "core/platform/statussink.h"

#include <QStringList>

#include <deque>
#include <vector>

class ScriptedPrompter : public Prompter, public StatusSink
{
public:
    // Queued answers; an empty queue gives the question's default / a cancelled
    // choice.
    std::deque<PromptAnswer> answers;
    std::deque<QString> choices;          // folders and single files
    std::deque<QStringList> multiChoices; // chooseOpenFiles
    // cancelablePoll() turns true after this many polls (-1: never).
    int cancelAfterPolls = -1;

    struct Message
    {
        PromptIcon icon;
        QString text;
    };
    std::vector<Message> messages; // message() calls and questions (icon Question)
    QStringList log;
    QString status[2];
    int progressMax = 0;
    int progress = 0;
    int polls = 0;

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

    void ShowStatus(const QString &text, int panel) override;
    void ClearStatus() override;
    void progressBegin(int maximum) override;
    void progressSet(int position) override;
    void progressStep() override;
    void progressEnd() override;
    void cancelableBegin() override;
    bool cancelablePoll() override;
    void cancelableEnd() override;
    void processEvents() override {}

    // Messages of one icon kind, in order.
    QStringList messagesOf(PromptIcon icon) const;
};
