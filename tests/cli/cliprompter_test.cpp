// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's prompter: --yes and preset choices.

#include "cli/cliprompter.h"

#include <gtest/gtest.h>

TEST(CliPrompterTest, YesAndPresetChoices)
{
    CliPrompter yes(true);
    EXPECT_EQ(yes.question(QStringLiteral("Delete?"), PromptButtons::YesNo, PromptAnswer::No),
              PromptAnswer::Yes);
    EXPECT_EQ(yes.chooseFolder(QStringLiteral("Where?"), QString()), QString()); // nobody picks
    yes.setPresetChoice(QStringLiteral("/msts"));
    EXPECT_EQ(yes.chooseFolder(QStringLiteral("Where?"), QString()), QStringLiteral("/msts"));
    EXPECT_FALSE(yes.cancelablePoll());
}
