// SPDX-License-Identifier: GPL-3.0-or-later
// Shell file operations on temporary folders: delete, move to the trash, move,
// and what is refused and reported.

#include "support/english.h"
#include "support/scriptedprompter.h"
#include "core/platform/shell.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useEnglish(); // the failure reasons are read as a user reads them
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path();
        for (const char *f :
             {"MSTS/TRAINS/CONSISTS/a.con", "MSTS/TRAINS/CONSISTS/b.con", "MSTS/SAVES/Save1/x.sav",
              "MSTS/SAVES/Save1/sub/y.sav", "Unused/b.con", "outside.txt"})
            touch(root + u'/' + QLatin1String(f));
    }
    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("content");
    }
    bool exists(const char *rel) const
    {
        return QFileInfo::exists(root + u'/' + QLatin1String(rel));
    }
    QString path(const char *rel) const { return root + u'/' + QLatin1String(rel); }

    QTemporaryDir tmp;
    QString root;
    ScriptedPrompter prompts;
    PrompterScope scope{&prompts};
    CliShell shell; // the real file operations of the base class
};

} // namespace

TEST_F(ShellTest, DeleteForGood)
{
    ShellOptions inside;
    inside.insideDir = path("msts"); // any case
    const ShellResult r =
        shell.deleteFiles({path("msts/trains/consists/A.CON"), path("MSTS/SAVES/save1"),
                           path("outside.txt"), path("MSTS/none.con")},
                          false, inside);
    EXPECT_EQ(r.done, 2);
    ASSERT_EQ(r.failed.size(), 2);
    EXPECT_TRUE(r.failed.at(0).contains(QStringLiteral(": outside ")));
    EXPECT_TRUE(r.failed.at(1).endsWith(QStringLiteral(": not found")));
    EXPECT_FALSE(exists("MSTS/TRAINS/CONSISTS/a.con"));
    EXPECT_FALSE(exists("MSTS/SAVES/Save1"));
    EXPECT_TRUE(exists("MSTS/TRAINS/CONSISTS/b.con"));
    EXPECT_TRUE(exists("outside.txt"));
    // One warning lists what was not done.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Warning);
    EXPECT_EQ(prompts.messages[0].text, r.failed.join(QStringLiteral("\r\n")));

    // A link out of the installation is itself inside it: only the link goes.
    ASSERT_TRUE(QFile::link(path("outside.txt"), path("MSTS/link.txt")));
    prompts.messages.clear();
    EXPECT_TRUE(shell.deleteFiles({path("MSTS/link.txt")}, false, inside).ok());
    EXPECT_TRUE(exists("outside.txt"));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ShellTest, MoveToTrash)
{
    // The trash below a generic data folder that does not exist yet.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", QFile::encodeName(root));
    qputenv("XDG_DATA_HOME", QFile::encodeName(path("data/share")));

    const ShellResult r =
        shell.deleteFiles({path("MSTS/TRAINS/CONSISTS/a.con"), path("MSTS/saves/SAVE1")}, true);
    qputenv("HOME", savedHome);
    if (savedData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", savedData);

    EXPECT_TRUE(r.ok()) << r.failed.join(u'\n').toStdString();
    EXPECT_EQ(r.done, 2);
    EXPECT_FALSE(exists("MSTS/TRAINS/CONSISTS/a.con"));
    EXPECT_FALSE(exists("MSTS/SAVES/Save1"));
    EXPECT_TRUE(exists("data/share/Trash/files/a.con"));
    EXPECT_TRUE(exists("data/share/Trash/files/Save1/sub/y.sav"));
}

TEST_F(ShellTest, MoveFiles)
{
    QDir().mkpath(path("Unused/Old"));
    const ShellResult r = shell.moveFiles(
        {path("MSTS/TRAINS/CONSISTS/A.con"), path("MSTS/TRAINS/CONSISTS/b.con")}, path("UNUSED"));
    // Into the existing folder's spelling; a name already there is not overwritten.
    EXPECT_EQ(r.done, 1);
    ASSERT_EQ(r.failed.size(), 1);
    EXPECT_TRUE(r.failed.at(0).contains(QStringLiteral("already exists")));
    EXPECT_TRUE(exists("Unused/a.con"));
    EXPECT_FALSE(exists("UNUSED"));
    EXPECT_TRUE(exists("MSTS/TRAINS/CONSISTS/b.con"));
    EXPECT_EQ(prompts.messages.size(), 1u);

    // A missing target is created; folders move with their content.
    ShellOptions quiet;
    quiet.reportFailures = false;
    EXPECT_TRUE(shell.moveFiles({path("MSTS/SAVES/Save1")}, path("unused/old/deeper"), quiet).ok());
    EXPECT_TRUE(exists("Unused/Old/deeper/Save1/sub/y.sav"));
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(ShellTest, ScriptedShellRecords)
{
    ScriptedShell scripted;
    scripted.performFileOperations = false;
    EXPECT_TRUE(scripted.openPath(QStringLiteral("/a")));
    EXPECT_TRUE(scripted.revealInFileManager(QStringLiteral("/b")));
    EXPECT_EQ(scripted.deleteFiles({path("outside.txt")}, true).done, 1);
    EXPECT_EQ(scripted.moveFiles({path("Unused/b.con")}, QStringLiteral("/t")).done, 1);
    EXPECT_EQ(scripted.log, (QStringList{QStringLiteral("open: /a"), QStringLiteral("reveal: /b"),
                                         QStringLiteral("trash: ") + path("outside.txt"),
                                         QStringLiteral("move: ") + path("Unused/b.con") +
                                             QStringLiteral(" -> /t")}));
    EXPECT_TRUE(exists("outside.txt"));

    // Performing, a trash request deletes for good rather than filling a trash.
    scripted.performFileOperations = true;
    EXPECT_TRUE(scripted.deleteFiles({path("outside.txt")}, true).ok());
    EXPECT_FALSE(exists("outside.txt"));

    // The process-wide shell falls back when none is installed.
    setShell(&scripted);
    EXPECT_EQ(::shell(), &scripted);
    setShell(nullptr);
    EXPECT_NE(::shell(), nullptr);
}
