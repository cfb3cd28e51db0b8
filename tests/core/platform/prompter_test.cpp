// SPDX-License-Identifier: GPL-3.0-or-later
// The prompters that run without windows: the scripted one of the tests and
// the process-wide fallbacks.

#include "core/platform/prompter.h"
#include "core/platform/statussink.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ScriptedPrompterTest, AnswersFromItsQueuesAndRecords)
{
    ScriptedPrompter p;
    p.answers = {PromptAnswer::Yes, PromptAnswer::Cancel, PromptAnswer::Cancel};
    p.choices = {QStringLiteral("/picked")};
    p.multiChoices = {{QStringLiteral("/a.apk"), QStringLiteral("/b.apk")}};

    EXPECT_EQ(p.question(QStringLiteral("q1"), PromptButtons::YesNo, PromptAnswer::No),
              PromptAnswer::Yes);
    // A Yes/No box has no Cancel: closing it is No.
    EXPECT_EQ(p.question(QStringLiteral("q2"), PromptButtons::YesNo, PromptAnswer::No),
              PromptAnswer::No);
    EXPECT_EQ(p.question(QStringLiteral("q3"), PromptButtons::YesNoCancel, PromptAnswer::No),
              PromptAnswer::Cancel);
    // An empty queue gives the default.
    EXPECT_FALSE(p.askYesNo(QStringLiteral("q4")));
    EXPECT_TRUE(p.askYesNo(QStringLiteral("q5"), true));

    p.message(PromptIcon::Warning, QStringLiteral("careful"));
    p.message(PromptIcon::Error, QStringLiteral("broken"));
    EXPECT_EQ(p.chooseFolder(QStringLiteral("Where?"), QString()), QStringLiteral("/picked"));
    EXPECT_EQ(p.chooseFolder(QStringLiteral("Again?"), QString()), QString()); // cancelled
    EXPECT_EQ(p.chooseOpenFiles(QStringLiteral("Files"), QString(), QString()),
              (QStringList{QStringLiteral("/a.apk"), QStringLiteral("/b.apk")}));
    p.ShowStatus(QStringLiteral("working"), 1);

    EXPECT_EQ(p.log,
              (QStringList{QStringLiteral("question: q1"), QStringLiteral("question: q2"),
                           QStringLiteral("question: q3"), QStringLiteral("question: q4"),
                           QStringLiteral("question: q5"), QStringLiteral("warning: careful"),
                           QStringLiteral("error: broken"), QStringLiteral("folder: Where?"),
                           QStringLiteral("folder: Again?"), QStringLiteral("files: Files"),
                           QStringLiteral("status1: working")}));
    EXPECT_EQ(p.messagesOf(PromptIcon::Error), QStringList{QStringLiteral("broken")});
    EXPECT_EQ(p.status[1], QStringLiteral("working"));

    // Cancellation after a number of polls.
    p.cancelAfterPolls = 2;
    p.cancelableBegin();
    EXPECT_FALSE(p.cancelablePoll());
    EXPECT_FALSE(p.cancelablePoll());
    EXPECT_TRUE(p.cancelablePoll());
}

TEST(PrompterTest, ScopesRestoreAndTheFallbacksAnswerQuietly)
{
    // The process-wide prompter and status sink are restored when a scope ends.
    ScriptedPrompter scripted;
    Prompter *before = prompter();
    StatusSink *sinkBefore = statusSink();
    {
        PrompterScope scope(&scripted);
        StatusSinkScope sinkScope(&scripted);
        EXPECT_EQ(prompter(), &scripted);
        EXPECT_EQ(statusSink(), &scripted);
    }
    EXPECT_EQ(prompter(), before);
    EXPECT_EQ(statusSink(), sinkBefore);
    EXPECT_NE(prompter(), nullptr);
    EXPECT_NE(statusSink(), nullptr);

    // Without one installed: every question gets its default, every choice is
    // cancelled and long work is never cancelled.
    setPrompter(nullptr);
    setStatusSink(nullptr);
    EXPECT_EQ(prompter()->question(QStringLiteral("Delete?"), PromptButtons::YesNoCancel,
                                   PromptAnswer::Cancel),
              PromptAnswer::Cancel);
    EXPECT_EQ(prompter()->question(QStringLiteral("Delete?"), PromptButtons::YesNo,
                                   PromptAnswer::Cancel),
              PromptAnswer::No);
    EXPECT_TRUE(prompter()->askYesNo(QStringLiteral("Go on?"), true));
    EXPECT_EQ(prompter()->chooseFolder(QStringLiteral("Where?"), QString()), QString());
    statusSink()->cancelableBegin();
    EXPECT_FALSE(statusSink()->cancelablePoll());
}

TEST(PrompterTest, AThreadSinkServesOnlyItsOwnThread)
{
    ScriptedPrompter processWide, workers;
    const StatusSinkScope scope(&processWide);
    StatusSink *seenOnWorker = nullptr;
    std::thread worker([&] {
        const ThreadStatusSinkScope mine(&workers);
        seenOnWorker = statusSink();
    });
    worker.join();
    EXPECT_EQ(seenOnWorker, &workers);
    // The calling thread still reports into the process-wide one.
    EXPECT_EQ(statusSink(), &processWide);
}
