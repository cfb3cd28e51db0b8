// SPDX-License-Identifier: GPL-3.0-or-later
// Moving and copying one file: renames that never replace, and the copy
// between file systems that loses nothing when the disk fills up part-way
// (made to fail through the helper's test faults).

#include "support/scriptedprompter.h"
#include "core/platform/filemove.h"
#include "core/platform/pathresolver.h"
#include "core/platform/shell.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

namespace {

class FileMoveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(path("from"));
        QDir().mkpath(path("to"));
        // Larger than one piece of the copy, so that a write fails mid-way.
        for (int i = 0; i < 40000; ++i)
            content += QByteArray::number(i) + ' ';
        write("from/a.con", content);
        write("to/Taken.con", "theirs");
    }
    void TearDown() override { setFileMoveFaultsForTesting({}); }

    QString path(const char *rel) const { return tmp.path() + u'/' + QLatin1String(rel); }
    void write(const char *rel, const QByteArray &bytes) const
    {
        QFile f(path(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray read(const char *rel) const
    {
        QFile f(path(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir tmp;
    QByteArray content;
};

} // namespace

TEST_F(FileMoveTest, MovesWithoutReplacing)
{
    struct Case
    {
        const char *from, *to;
        bool across; // as between file systems: copied, then removed
        FileMoveResult::Status status;
        bool sourceAfter;
    } cases[] = {
        {"from/a.con", "from/a.con.abk", false, FileMoveResult::Done, false},
        {"from/a.con.abk", "to/a.con", true, FileMoveResult::Done, false},
        {"to/a.con", "to/TAKEN.CON", false, FileMoveResult::TargetExists, true},
        {"to/a.con", "from/missing/a.con", false, FileMoveResult::Failed, true},
        {"to/nothing.con", "from/nothing.con", true, FileMoveResult::Failed, false},
    };
    const QDateTime modified = QFileInfo(path("from/a.con")).lastModified();
    for (const Case &c : cases) {
        FileMoveFaults faults;
        faults.renameAcross = c.across;
        setFileMoveFaultsForTesting(faults);
        const FileMoveResult r = moveFileNoReplace(path(c.from), path(c.to));
        EXPECT_EQ(r.status, c.status) << c.from << " -> " << c.to << ": " << r.error.toStdString();
        if (c.status == FileMoveResult::Failed) {
            EXPECT_EQ(r.error, qt_error_string(ENOENT)) << c.from;
        }
        // The lookups see the change at once, through the edited listings.
        EXPECT_EQ(fileExists(path(c.from)), c.sourceAfter) << c.from;
        EXPECT_EQ(fileExists(path(c.to)), c.status != FileMoveResult::Failed) << c.to;
    }
    EXPECT_EQ(read("to/a.con"), content);
    EXPECT_EQ(read("to/Taken.con"), QByteArray("theirs"));
    EXPECT_EQ(QFileInfo(path("to/a.con")).lastModified(), modified);
    EXPECT_EQ(QDir(path("from")).entryList(QDir::Files), QStringList());
}

TEST_F(FileMoveTest, FullDiskDuringTheCopyKeepsTheOriginal)
{
    // The disk fills up after 100 KB, in the middle of the second piece; and
    // a plain copy fails the same way.
    FileMoveFaults faults;
    faults.renameAcross = true;
    faults.failWritesAfter = 100000;
    faults.writeError = ENOSPC;
    setFileMoveFaultsForTesting(faults);
    for (const bool move : {true, false}) {
        const FileMoveResult r = move ? moveFileNoReplace(path("from/a.con"), path("to/a.con"))
                                      : copyFileNoReplace(path("from/a.con"), path("to/a.con"));
        EXPECT_EQ(r.status, FileMoveResult::Failed) << move;
        EXPECT_EQ(r.error, qt_error_string(ENOSPC)) << move;
        EXPECT_EQ(read("from/a.con"), content) << move;
        EXPECT_FALSE(QFileInfo::exists(path("to/a.con"))) << move;
        EXPECT_FALSE(fileExists(path("to/a.con"))) << move;
    }

    // The shell's move reports the system's reason and claims nothing.
    ScriptedPrompter prompts;
    PrompterScope scope{&prompts};
    CliShell shell;
    const ShellResult r = shell.moveFiles({path("from/a.con")}, path("to"));
    EXPECT_EQ(r.done, 0);
    ASSERT_EQ(r.failed.size(), 1);
    EXPECT_TRUE(r.failed.at(0).endsWith(qt_error_string(ENOSPC))) << r.failed.at(0).toStdString();
    EXPECT_EQ(read("from/a.con"), content);
    EXPECT_FALSE(QFileInfo::exists(path("to/a.con")));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, r.failed.at(0));
}
