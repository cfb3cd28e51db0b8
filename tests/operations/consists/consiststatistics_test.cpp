// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of one consist for the three commands that show them: a
// consist file, a static consist of an activity; what ends the reading is in
// the result and said through the prompter only when asked.

#include "operations/consists/consiststatistics.h"

#include "activity/walk/actwalker.h"
#include "core/i18n/messages.h"
#include "core/platform/pathresolver.h"
#include "support/english.h"
#include "support/scriptedprompter.h"
#include "support/tempinstallation.h"
#include "text/trmtreenonview.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

const QString Samples = QStringLiteral(VELNOR_SAMPLES_DIR);

QString consistPath(const QString &msts, const QString &name)
{
    return msts + QStringLiteral("/TRAINS/CONSISTS/") + name;
}

// The first static consist of the structure tree below `n`.
const TrmTreeNonViewNode *firstStatic(const TrmTreeNonViewNode *n)
{
    for (; n; n = n->GetNextSibling()) {
        const auto *el = static_cast<const TElementInfo *>(n->Data());
        if (el && el->Static && el->ElType == etConsist)
            return n;
        if (const TrmTreeNonViewNode *below = firstStatic(n->GetFirstChild()))
            return below;
    }
    return nullptr;
}

} // namespace

TEST(ConsistStatistics, ConsistFileTellsOnlyWhenAsked)
{
    useEnglish();
    struct Case
    {
        // The case fields are: silent and tell are the options passed in, shown is whether
        // statistics result, and warnings is how many warning messages the prompter receives.
        const char *consist;
        bool silent;
        bool tell;
        bool shown;
        int warnings;
    } cases[] = {
        {"les_pass_vl80.con", false, true, true, 0},
        {"les_missing_stock.con", false, true, false, 1},
        {"les_missing_stock.con", false, false, false, 0}, // velnor-cli prints it itself
        {"les_missing_stock.con", true, true, false, 0},   // the player's consist
    };
    for (const Case &c : cases) {
        ScriptedPrompter prompts;
        const PrompterScope scope{&prompts};
        TConsistStatOptions options;
        options.silent = c.silent;
        options.tell = c.tell;
        const TConsistStatResult r =
            ConsistStatistics(Samples, consistPath(Samples, QString::fromUtf8(c.consist)), options);
        // This label names the case in failure output, because all four cases share the same
        // expectations.
        const std::string what = std::string(c.consist) + (c.silent ? " silent" : "") + (c.tell ? " tell" : "");
        EXPECT_EQ(r.shown(), c.shown) << what;
        if (c.shown)
            EXPECT_FALSE(r.stat.WagonData.isEmpty()) << what;
        EXPECT_EQ(prompts.messagesOf(PromptIcon::Warning).size(), c.warnings) << what;
        EXPECT_TRUE(prompts.messagesOf(PromptIcon::Error).isEmpty());
        // A consist that is not shown and not silent must still name its missing stock in the
        // result. Only with tell does that list also reach the prompter, as the one warning built
        // from it.
        if (!c.shown && !c.silent) {
            EXPECT_FALSE(r.missing.isEmpty());
            if (c.tell)
                EXPECT_EQ(prompts.messagesOf(PromptIcon::Warning).first(),
                          fmt(sActCtrlTrainsetMissing, r.missing));
        }
    }
}

TEST(ConsistStatistics, ConversionErrorEndsTheReading)
{
    useEnglish();
    const TempInstallation msts;
    const QString path = consistPath(msts.path(), QStringLiteral("les_pass_vl80.con"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The consist file is UTF-16LE. It is rewritten with a byte-order mark after a number is
    // replaced by the word "one", so that reading Durability fails with a conversion error.
    QString text = QStringDecoder(QStringDecoder::Utf16LE)(file.readAll());
    file.close();
    ASSERT_TRUE(text.contains(QStringLiteral("Durability ( 1.00000 )")));
    text.replace(QStringLiteral("Durability ( 1.00000 )"), QStringLiteral("Durability ( one )"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringEncoder(QStringEncoder::Utf16LE, QStringConverter::Flag::WriteBom)(text));
    file.close();
    // The file changed on disk, so cached lookups are cleared before the statistics read it again.
    invalidatePathCache();

    for (const bool tell : {true, false}) {
        ScriptedPrompter prompts;
        const PrompterScope scope{&prompts};
        TConsistStatOptions options;
        options.tell = tell;
        const TConsistStatResult r = ConsistStatistics(msts.path(), path, options);
        EXPECT_FALSE(r.shown());
        EXPECT_FALSE(r.convertError.isEmpty());
        // The conversion error is in the result whether or not tell is set, and it reaches the
        // prompter as an error only when tell is set.
        EXPECT_EQ(prompts.messagesOf(PromptIcon::Error),
                  tell ? QStringList{r.convertError} : QStringList{});
    }
}

TEST(ConsistStatistics, StaticConsistReadsItsCarFiles)
{
    useEnglish();
    const TempInstallation msts;
    const QString activity = msts.filePath(QStringLiteral("ROUTES/LESNAYA/ACTIVITIES/les_shunting.act"));
    TActWalker walker;
    walker.setMstsDir(msts.path());
    walker.setQuiet(true);
    // Only the services, consists, path and trainset checks are needed to build the structure tree
    // that holds the static consist.
    walker.CheckSet = {ceServices, ceConsists, cePath, ceTrainset};
    walker.WalkFile(activity);
    ASSERT_TRUE(walker.StructTree());
    const TrmTreeNonViewNode *consist = firstStatic(walker.StructTree()->Items()->GetFirstNode());
    ASSERT_TRUE(consist);

    ScriptedPrompter prompts;
    const PrompterScope scope{&prompts};
    // The statistics are taken from the tree node found in the walk, together with the activity's
    // path, not from a consist file.
    TConsistStatResult r = StaticConsistStatistics(activity, *consist);
    ASSERT_TRUE(r.shown());
    EXPECT_EQ(r.stat.WagonData.size(), 2);
    EXPECT_GT(r.stat.FMaxVelocity, 0);
    EXPECT_GT(r.stat.FDurability, 0);
    EXPECT_TRUE(prompts.messages.empty());

    // Both cars use the file: one warning, no statistics.
    ASSERT_TRUE(QFile::remove(msts.filePath(QStringLiteral("TRAINS/TRAINSET/FREIGHT_RU/cistern_15.wag"))));
    invalidatePathCache();
    // The earlier result is reused, so it must now report no statistics and name cistern_15 as
    // missing.
    r = StaticConsistStatistics(activity, *consist);
    EXPECT_FALSE(r.shown());
    EXPECT_TRUE(r.missing.contains(QStringLiteral("cistern_15")));
    EXPECT_EQ(prompts.messagesOf(PromptIcon::Warning), QStringList{fmt(sActCtrlTrainsetMissing, r.missing)});
}
