// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scriptedprompter.h"

namespace {

// Gives the word that starts a message's log line, as in "warning: text"; any icon value the
// switch does not name gets an empty word.
QString logKind(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return QStringLiteral("information");
    case PromptIcon::Warning:
        return QStringLiteral("warning");
    case PromptIcon::Error:
        return QStringLiteral("error");
    case PromptIcon::Question:
        return QStringLiteral("question");
    }
    return QString();
}

} // namespace

PromptAnswer ScriptedPrompter::question(const QString &text, PromptButtons buttons,
                                        PromptAnswer defaultAnswer)
{
    // The question is recorded with icon Question before any answer is taken, so
    // messagesOf(PromptIcon::Question) lists it even when the answer queue is empty and the
    // default is returned.
    messages.push_back({PromptIcon::Question, text});
    log.append(QStringLiteral("question: ") + text);
    if (answers.empty())
        return defaultAnswer;
    // Each question takes the front answer: with answers {Yes, Cancel}, the first question gets
    // Yes and a second, Yes/No question gets No.
    PromptAnswer a = answers.front();
    answers.pop_front();
    if (a == PromptAnswer::Cancel && buttons == PromptButtons::YesNo)
        a = PromptAnswer::No; // a Yes/No box has no Cancel: closing it means No
    return a;
}

void ScriptedPrompter::message(PromptIcon icon, const QString &text)
{
    messages.push_back({icon, text});
    log.append(logKind(icon) + QStringLiteral(": ") + text);
}

QString ScriptedPrompter::chooseFolder(const QString &title, const QString &initialDir)
{
    Q_UNUSED(initialDir);
    log.append(QStringLiteral("folder: ") + title);
    // An empty queue gives an empty string, the cancelled choice; chooseFolder, chooseOpenFile and
    // chooseSaveFile all draw from this one queue, so a test queues paths in the order the dialogs
    // come up.
    if (choices.empty())
        return QString();
    QString c = choices.front();
    choices.pop_front();
    return c;
}

QString ScriptedPrompter::chooseOpenFile(const QString &title, const QString &initialPath,
                                         const QString &filter)
{
    Q_UNUSED(initialPath);
    Q_UNUSED(filter);
    log.append(QStringLiteral("file: ") + title);
    if (choices.empty())
        return QString();
    QString c = choices.front();
    choices.pop_front();
    return c;
}

QStringList ScriptedPrompter::chooseOpenFiles(const QString &title, const QString &initialPath,
                                              const QString &filter)
{
    Q_UNUSED(initialPath);
    Q_UNUSED(filter);
    log.append(QStringLiteral("files: ") + title);
    if (multiChoices.empty())
        return QStringList();
    QStringList c = multiChoices.front();
    multiChoices.pop_front();
    return c;
}

QString ScriptedPrompter::chooseSaveFile(const QString &title, const QString &initialPath,
                                         const QString &filter)
{
    return chooseOpenFile(title, initialPath, filter);
}

void ScriptedPrompter::ShowStatus(const QString &text, int panel)
{
    // Only panels 0 and 1 exist in status; any other panel number is ignored and not logged.
    if (panel < 0 || panel > 1)
        return;
    status[panel] = text;
    log.append(QStringLiteral("status%1: ").arg(panel) + text);
}

void ScriptedPrompter::ClearStatus()
{
    status[0].clear();
    status[1].clear();
}

void ScriptedPrompter::progressBegin(int maximum)
{
    progressMax = maximum;
    progress = 0;
}

void ScriptedPrompter::progressSet(int position)
{
    progress = position;
}

void ScriptedPrompter::progressStep()
{
    ++progress;
}

void ScriptedPrompter::progressEnd()
{
    // Only the maximum is reset, so progress keeps its last position for the test to check.
    progressMax = 0;
}

void ScriptedPrompter::cancelableBegin()
{
    polls = 0;
}

bool ScriptedPrompter::cancelablePoll()
{
    ++polls;
    // With cancelAfterPolls 2, the first two polls return false and the third returns true; -1,
    // like any negative value, never cancels.
    return cancelAfterPolls >= 0 && polls > cancelAfterPolls;
}

void ScriptedPrompter::cancelableEnd() {}

QStringList ScriptedPrompter::messagesOf(PromptIcon icon) const
{
    QStringList out;
    for (const Message &m : messages)
        if (m.icon == icon)
            out.append(m.text);
    return out;
}
