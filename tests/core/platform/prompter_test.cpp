// The prompters that run without windows: the scripted one of the tests and
// the command line's --yes behaviour.

#include "core/platform/prompter.h"

#include <gtest/gtest.h>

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
    p.showStatus(QStringLiteral("working"), 1);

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
    p.beginCancelable();
    EXPECT_FALSE(p.isCancelled());
    EXPECT_FALSE(p.isCancelled());
    EXPECT_TRUE(p.isCancelled());
}

TEST(CliPrompterTest, YesAndPresetChoices)
{
    CliPrompter yes(true);
    EXPECT_EQ(yes.question(QStringLiteral("Delete?"), PromptButtons::YesNo, PromptAnswer::No),
              PromptAnswer::Yes);
    EXPECT_EQ(yes.chooseFolder(QStringLiteral("Where?"), QString()), QString()); // nobody picks
    yes.setPresetChoice(QStringLiteral("/msts"));
    EXPECT_EQ(yes.chooseFolder(QStringLiteral("Where?"), QString()), QStringLiteral("/msts"));
    EXPECT_FALSE(yes.isCancelled());

    // The process-wide prompter is restored when a scope ends.
    ScriptedPrompter scripted;
    Prompter *before = prompter();
    {
        PrompterScope scope(&scripted);
        EXPECT_EQ(prompter(), &scripted);
    }
    EXPECT_EQ(prompter(), before);
    EXPECT_NE(prompter(), nullptr);
}
