// SPDX-License-Identifier: GPL-3.0-or-later
// Installing a package: route matching and the route folder rewrite, the
// comparison, marking, sorting, finding, and the writes with their safe forms.

#include "packages/apkwriter.h"
#include "packages/historycaption.h"
#include "packages/packageinstaller.h"
#include "support/packagefixtures.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Tests PackageInstaller on a temporary working folder. open reads a saved package, looks for a
// local route with the package's route identifier, rewrites entry names from the package's route
// folder to the local one, and compares each entry with the file already on disk. mark, toggle,
// sortBy and findByPrefix then act on the listed rows, and install writes the marked entries,
// asking or warning through the scripted prompter, which records every message, answer and
// progress step. The free-standing tests check rewriteRouteFolder and shortenHistoryCaption on
// their own. readFile returns "<missing>" for an absent file, so absence never equals any expected
// content.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A minimal track database whose Serial value becomes the installer's tdbVer. SetUp writes 5,
// equal to the package's serial.
QByteArray tdb(int serial)
{
    return QByteArray("SIMISA@@@@@@@@@@JINX0T0t______\r\n\r\nTrackDB (\r\n\tSerial ( ")
           + QByteArray::number(serial) + QByteArray(" )\r\n)\r\n");
}

// A working folder whose route "lesnaya" lies in routes/Lesnaya2 (another
// name and other case than where the package was made), and a package made
// in ROUTES\LESNAYA_OLD.
class Installer : public ::testing::Test
{
protected:
    // Builds the folders on disk and the package in memory. Tests edit package and then call save
    // before installer.open, so an edit made after saving is not seen.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        work = m_dir.path() + QStringLiteral("/work");
        // The local route folder's name differs from both the package's RouteDir and its
        // identifier, so a match cannot come from folder names.
        writeFile(work + QStringLiteral("/routes/Lesnaya2/lesnaya.trk"), "trk");
        writeFile(work + QStringLiteral("/routes/Lesnaya2/lesnaya.tdb"), tdb(5));
        // p.pat holds the same bytes as the package's path entry and c.con does not, so after open
        // there is one missing, one equal and one different entry.
        writeFile(work + QStringLiteral("/routes/Lesnaya2/Paths/p.pat"), "same");
        writeFile(work + QStringLiteral("/trains/consists/c.con"), "old");
        package.RouteName = QStringLiteral("Lesnaya");
        package.RouteDir = QStringLiteral("LESNAYA_OLD");
        package.RouteID = QStringLiteral("lesnaya");
        package.RouteTrackSerial = 5;
        package.Files = {
            apkEntry(QStringLiteral("ROUTES\\LESNAYA_OLD\\ACTIVITIES\\a.act"), "act"),
            apkEntry(QStringLiteral("routes\\lesnaya_old\\PATHS\\p.pat"), "same"),
            apkEntry(QStringLiteral("TRAINS\\CONSISTS\\c.con"), "new"),
        };
        // AppConfig is global, so SetUp resets the two flags that tests change, keeping one test's
        // settings out of the next.
        AppConfig.askOnInstall = false;
        AppConfig.ignoreVer = false;
        installer.workingFolder = work;
        installer.journalFolder = m_dir.path() + QStringLiteral("/installs");
    }

    // Each save writes a new numbered file, so reopening after an edit never reads an earlier
    // save.
    QString save(const TActivityPackage &p)
    {
        const QString file = m_dir.path() + QStringLiteral("/p%1.apk").arg(++m_saved);
        EXPECT_TRUE(SaveActivityPackage(p, file));
        return file;
    }

    // Entry names as the installer holds them after the route folder rewrite and any sorting.
    QStringList names() const
    {
        QStringList n;
        for (const TAPKElem &e : installer.PackageData.Files)
            n << e.FileRelName;
        return n;
    }

    // Declared first, so it is destroyed last and the temporary folder outlives every other
    // member.
    QTemporaryDir m_dir;
    int m_saved = 0;
    QString work;
    TActivityPackage package;
    PackageInstaller installer;
    ScriptedPrompter prompts;
    // The scopes route prompts and status output to prompts. Declared after it, they are built
    // after it and destroyed before it.
    PrompterScope prompterScope{&prompts};
    StatusSinkScope sinkScope{&prompts};
};

} // namespace

TEST(RouteFolderRewrite, WholeFoldersWithoutRegardToCase)
{
    struct Case
    {
        const char *name, *packageDir, *localDir, *expected;
    };
    // Only a whole ROUTES component followed by the whole package folder, both matched without
    // regard to case, is replaced, with ROUTES respelled Routes. ABCD and XROUTES stay, every
    // matching pair in a name is replaced, and an empty package or local folder leaves the name
    // unchanged.
    const Case cases[] = {
        {"ROUTES\\ABC\\ACTIVITIES\\a.act", "ABC", "Local", "Routes\\Local\\ACTIVITIES\\a.act"},
        {"routes\\abc\\PATHS\\p.pat", "ABC", "Local", "Routes\\Local\\PATHS\\p.pat"},
        {"ROUTES\\ABCD\\x", "ABC", "Local", "ROUTES\\ABCD\\x"},
        {"XROUTES\\ABC\\x", "ABC", "Local", "XROUTES\\ABC\\x"},
        {"ROUTES\\ABC\\ROUTES\\abc\\x", "ABC", "L", "Routes\\L\\Routes\\L\\x"},
        {"TRAINS\\CONSISTS\\c.con", "ABC", "Local", "TRAINS\\CONSISTS\\c.con"},
        {"ROUTES\\ABC\\x", "", "Local", "ROUTES\\ABC\\x"},
        {"ROUTES\\ABC\\x", "ABC", "", "ROUTES\\ABC\\x"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rewriteRouteFolder(QString::fromUtf8(c.name), QString::fromUtf8(c.packageDir),
                                     QString::fromUtf8(c.localDir)),
                  QString::fromUtf8(c.expected))
            << c.name;
    }
}

TEST_F(Installer, MatchingRouteRewritesComparesAndInstallsIntoOnDiskSpelling)
{
    // open does the matching, rewriting and comparison in one call, and with equal serials it
    // shows no message.
    ASSERT_TRUE(installer.open(save(package)));
    EXPECT_EQ(installer.routeDirShort, QStringLiteral("Lesnaya2"));
    EXPECT_TRUE(installer.routeExists);
    EXPECT_EQ(installer.tdbVer, 5);
    EXPECT_FALSE(installer.serialMismatch());
    // The package spelled the old folder two ways. Both become Routes\Lesnaya2, the folder's
    // spelling on disk.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Routes\\Lesnaya2\\ACTIVITIES\\a.act"),
                                    QStringLiteral("Routes\\Lesnaya2\\PATHS\\p.pat"),
                                    QStringLiteral("TRAINS\\CONSISTS\\c.con")}));
    const QList<TAPKElem> &f = installer.PackageData.Files;
    EXPECT_FALSE(f[0].FileExists);
    EXPECT_TRUE(f[1].FileExists);
    EXPECT_FALSE(f[1].FileDiff);
    EXPECT_TRUE(f[2].FileExists);
    EXPECT_TRUE(f[2].FileDiff);
    // Every entry is marked after open, whatever its comparison result.
    EXPECT_EQ(installer.missingCount, 1);
    EXPECT_EQ(installer.equalCount, 1);
    EXPECT_EQ(installer.differentCount, 1);
    EXPECT_EQ(installer.markedCount(), 3);
    EXPECT_TRUE(prompts.messages.empty());

    const TAPKInstallResult r = installer.install();
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.written, 3);
    // ACTIVITIES did not exist and is created as the package spells it, while PATHS goes into the
    // existing Paths folder.
    EXPECT_EQ(readFile(work + QStringLiteral("/routes/Lesnaya2/ACTIVITIES/a.act")), QByteArray("act"));
    EXPECT_EQ(readFile(work + QStringLiteral("/routes/Lesnaya2/Paths/p.pat")), QByteArray("same"));
    EXPECT_EQ(readFile(work + QStringLiteral("/trains/consists/c.con")), QByteArray("new"));
    // No twins in other letter case.
    EXPECT_EQ(QDir(work).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("routes"), QStringLiteral("trains")}));
    EXPECT_EQ(QDir(work + QStringLiteral("/routes/Lesnaya2")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("ACTIVITIES"), QStringLiteral("Paths")}));
    EXPECT_EQ(prompts.progress, 2);
}

TEST_F(Installer, NoMatchingRouteKeepsTheNamesAndCreatesTheFolders)
{
    package.RouteID = QStringLiteral("elsewhere");
    ASSERT_TRUE(installer.open(save(package)));
    // Without a match no local route folder is known, so names are not rewritten and no serial is
    // compared.
    EXPECT_TRUE(installer.routeDirLong.isEmpty());
    EXPECT_TRUE(installer.routeDirShort.isEmpty());
    EXPECT_FALSE(installer.routeExists);
    EXPECT_FALSE(installer.serialMismatch());
    EXPECT_EQ(names().first(), QStringLiteral("ROUTES\\LESNAYA_OLD\\ACTIVITIES\\a.act"));
    // Two entries are new here, the activity and the path, while c.con already exists.
    EXPECT_EQ(installer.missingCount, 2);
    EXPECT_TRUE(installer.install().ok());
    // The existing "routes" folder is reused, the missing ones are made, and
    // the second entry's "lesnaya_old" goes into the "LESNAYA_OLD" the first made.
    EXPECT_EQ(readFile(work + QStringLiteral("/routes/LESNAYA_OLD/ACTIVITIES/a.act")), QByteArray("act"));
    EXPECT_EQ(readFile(work + QStringLiteral("/routes/LESNAYA_OLD/PATHS/p.pat")), QByteArray("same"));
    EXPECT_EQ(QDir(work + QStringLiteral("/routes")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Lesnaya2"), QStringLiteral("LESNAYA_OLD")}));
}

TEST_F(Installer, SerialMismatchWarnsUnlessIgnored)
{
    // Both 7 and -1 differ from the track database's serial 5, so each counts as a mismatch.
    for (qint32 serial : {7, -1}) {
        package.RouteTrackSerial = serial;
        for (bool ignore : {false, true}) {
            // ignoreVer only silences the warning. serialMismatch stays true either way.
            AppConfig.ignoreVer = ignore;
            prompts.messages.clear();
            ASSERT_TRUE(installer.open(save(package)));
            EXPECT_TRUE(installer.serialMismatch());
            installer.warnSerialMismatch();
            EXPECT_EQ(prompts.messagesOf(PromptIcon::Warning).size(), ignore ? 0 : 1) << serial;
        }
    }
    // A route without a track database: no mismatch.
    QFile::remove(work + QStringLiteral("/routes/Lesnaya2/lesnaya.tdb"));
    AppConfig.ignoreVer = false;
    prompts.messages.clear();
    ASSERT_TRUE(installer.open(save(package)));
    // Without lesnaya.tdb the route is not taken as existing, so there is no serial to compare and
    // no warning.
    EXPECT_FALSE(installer.routeExists);
    installer.warnSerialMismatch();
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(Installer, RefusedEntriesAreNeverMarkedOrWritten)
{
    package.Files.append(apkEntry(QStringLiteral("..\\outside.txt"), "x"));
    package.Files.append(apkEntry(QStringLiteral("\\abs.txt"), "x"));
    package.Files.append(apkEntry(QStringLiteral("C:\\drive.txt"), "x"));
    ASSERT_TRUE(installer.open(save(package)));
    // The three appended names are refused at open with a single warning for all of them, not one
    // each.
    EXPECT_EQ(installer.refusedCount, 3);
    EXPECT_EQ(prompts.messagesOf(PromptIcon::Warning).size(), 1);
    // Rows 3 to 5 are the refused entries. No mark operation or toggle leaves them marked.
    for (MarkOperation op : {MarkOperation::MarkAll, MarkOperation::InvertAll, MarkOperation::MarkSelected}) {
        installer.mark(MarkOperation::UnmarkAll);
        installer.mark(op, {3, 4, 5});
        installer.toggle({3});
        for (int row : {3, 4, 5})
            EXPECT_FALSE(installer.PackageData.Files[row].FileChecked) << int(op);
    }
    installer.mark(MarkOperation::MarkAll);
    // Marking all still writes only the three accepted entries, and the install counts as a
    // success.
    const TAPKInstallResult r = installer.install();
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.written, 3);
    EXPECT_FALSE(QFile::exists(m_dir.path() + QStringLiteral("/outside.txt")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/abs.txt")));
}

#ifdef Q_OS_UNIX
// Links inside the working folder that lead out of it: what they lead to is
// never written, nor created; the working folder itself may be a link.
TEST_F(Installer, LinksLeadingOutOfTheWorkingFolderAreRefused)
{
    struct Case
    {
        const char *name;
        const char *entry;  // the package entry
        bool throughLink;   // the working folder is given as a link to it
        bool refused;
    };
    const Case cases[] = {
        {"file link out", "ROUTES\\LESNAYA_OLD\\PATHS\\out.pat", false, true},
        {"dangling file link out", "ROUTES\\LESNAYA_OLD\\PATHS\\new.pat", false, true},
        {"folder link out", "ROUTES\\LESNAYA_OLD\\OUT\\made.txt", false, true},
        {"plain file", "TRAINS\\CONSISTS\\c.con", false, false},
        {"plain file, folder through a link", "TRAINS\\CONSISTS\\c.con", true, false},
        {"link to a file inside", "ROUTES\\LESNAYA_OLD\\PATHS\\in.pat", true, false},
    };
    // victim.pat exists outside the working folder, created.pat does not, and folder starts empty.
    // The closing checks rest on these three facts.
    const QString outside = m_dir.path() + QStringLiteral("/outside");
    writeFile(outside + QStringLiteral("/victim.pat"), "victim");
    QDir().mkpath(outside + QStringLiteral("/folder"));
    const QString paths = work + QStringLiteral("/routes/Lesnaya2/Paths");
    // out.pat links to an outside file, new.pat dangles toward one, OUT links to an outside
    // folder, in.pat links to a file inside, and worklink names the working folder itself.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/victim.pat"), paths + QStringLiteral("/out.pat")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/created.pat"), paths + QStringLiteral("/new.pat")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/folder"), work + QStringLiteral("/routes/Lesnaya2/OUT")));
    ASSERT_TRUE(QFile::link(paths + QStringLiteral("/p.pat"), paths + QStringLiteral("/in.pat")));
    const QString workLink = m_dir.path() + QStringLiteral("/worklink");
    ASSERT_TRUE(QFile::link(work, workLink));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        package.Files = {apkEntry(QString::fromUtf8(c.entry), "pkg")};
        // Each case reopens, so refusal is decided against the working folder as given in that
        // case, plain or through worklink.
        installer.workingFolder = c.throughLink ? workLink : work;
        ASSERT_TRUE(installer.open(save(package)));
        EXPECT_EQ(installer.refusedCount, c.refused ? 1 : 0);
        EXPECT_EQ(installer.PackageData.Files[0].FileRefused, c.refused);
        const TAPKInstallResult r = installer.install();
        EXPECT_TRUE(r.ok());
        // A refused entry is skipped without failing the install.
        EXPECT_EQ(r.written, c.refused ? 0 : 1);
    }
    EXPECT_EQ(readFile(outside + QStringLiteral("/victim.pat")), QByteArray("victim"));
    EXPECT_FALSE(QFile::exists(outside + QStringLiteral("/created.pat")));
    EXPECT_EQ(QDir(outside + QStringLiteral("/folder")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{});
    EXPECT_EQ(readFile(work + QStringLiteral("/trains/consists/c.con")), QByteArray("pkg"));
    EXPECT_EQ(readFile(paths + QStringLiteral("/p.pat")), QByteArray("pkg")); // through the inner link

    // A link made between the comparison and the installation is refused then.
    package.Files = {apkEntry(QStringLiteral("TRAINS\\CONSISTS\\late.con"), "late")};
    installer.workingFolder = work;
    // The link is made after open has compared the files, so only the check made during install
    // can catch it.
    ASSERT_TRUE(installer.open(save(package)));
    EXPECT_EQ(installer.refusedCount, 0);
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/late.con"),
                            work + QStringLiteral("/trains/consists/late.con")));
    const int warningsBefore = int(prompts.messagesOf(PromptIcon::Warning).size());
    const TAPKInstallResult late = installer.install();
    // That check refuses the entry at install time, flags it FileRefused and adds exactly one
    // warning.
    EXPECT_EQ(late.written, 0);
    EXPECT_TRUE(installer.PackageData.Files[0].FileRefused);
    EXPECT_EQ(prompts.messagesOf(PromptIcon::Warning).size(), warningsBefore + 1);
    EXPECT_FALSE(QFile::exists(outside + QStringLiteral("/late.con")));
}
#endif

TEST_F(Installer, WriteFailureStopsAndKeepsTheFilesBefore)
{
    // A file where the consist folder should be: the second entry cannot be written.
    package.Files = {apkEntry(QStringLiteral("A\\one.txt"), "1"), apkEntry(QStringLiteral("trains\\consists\\c.con\\x"), "2"),
                     apkEntry(QStringLiteral("A\\three.txt"), "3")};
    ASSERT_TRUE(installer.open(save(package)));
    // install stops at the first write error. one.txt stays written, three.txt is not written, and
    // the existing c.con is left unchanged.
    const TAPKInstallResult r = installer.install();
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.written, 1);
    // failedFile is the entry's name as the package gives it, with backslashes.
    EXPECT_EQ(r.failedFile, QStringLiteral("trains\\consists\\c.con\\x"));
    EXPECT_EQ(prompts.messagesOf(PromptIcon::Error).size(), 1);
    EXPECT_EQ(readFile(work + QStringLiteral("/A/one.txt")), QByteArray("1"));
    EXPECT_FALSE(QFile::exists(work + QStringLiteral("/A/three.txt")));
    EXPECT_EQ(readFile(work + QStringLiteral("/trains/consists/c.con")), QByteArray("old"));
}

TEST_F(Installer, AskOnInstallAsksEvenWhenNothingExists)
{
    package.RouteID = QStringLiteral("elsewhere");
    package.Files = {apkEntry(QStringLiteral("NEW\\n.txt"), "n")};
    ASSERT_TRUE(installer.open(save(package)));
    // Set after open, so the question comes at install time. It is asked although the package
    // overwrites nothing.
    AppConfig.askOnInstall = true;
    prompts.answers = {PromptAnswer::No};
    TAPKInstallResult r = installer.install();
    // A No answer sets declined and writes nothing. The same opened package can then be installed
    // with Yes.
    EXPECT_TRUE(r.declined);
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(prompts.messagesOf(PromptIcon::Question).size(), 1);
    EXPECT_FALSE(QFile::exists(work + QStringLiteral("/NEW/n.txt")));
    prompts.answers = {PromptAnswer::Yes};
    r = installer.install();
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(QFile::exists(work + QStringLiteral("/NEW/n.txt")));
}

TEST_F(Installer, CorruptOrShortPackages)
{
    const QString bad = m_dir.path() + QStringLiteral("/bad.apk");
    writeFile(bad, "not a package");
    // The package open before stays open, and the box names the damaged file.
    package.Files = {apkEntry(QStringLiteral("NEW\\n.txt"), "n")};
    const QString good = save(package);
    ASSERT_TRUE(installer.open(good));
    // A failed open keeps the package opened before, both its file name and its entries.
    EXPECT_FALSE(installer.open(bad));
    EXPECT_EQ(installer.PackageFile, good);
    EXPECT_EQ(installer.PackageData.Files.size(), 1);
    // The error text is the native-form path, a colon and a newline, then the corrupted-package
    // message.
    EXPECT_EQ(prompts.messagesOf(PromptIcon::Error),
              QStringList{QDir::toNativeSeparators(bad) + QStringLiteral(":\n") + sAPKCorrupted});
    // Between them, the empty name and the missing file add one more error box, which makes the
    // total two.
    EXPECT_FALSE(installer.open(QString()));
    EXPECT_EQ(installer.PackageFile, good);
    EXPECT_FALSE(installer.open(m_dir.path() + QStringLiteral("/missing.apk")));
    EXPECT_EQ(prompts.messagesOf(PromptIcon::Error).size(), 2);
    EXPECT_EQ(installer.PackageData.Files.size(), 1);
}

TEST_F(Installer, MarkingSortingAndFinding)
{
    package.Files = {apkEntry(QStringLiteral("X\\b.txt"), "22"), apkEntry(QStringLiteral("X\\A.txt"), "1"),
                     apkEntry(QStringLiteral("X\\c.txt"), "333")};
    // With nothing open, sortBy reports false and leaves column 0 not ascending.
    EXPECT_FALSE(installer.sortBy(0)); // nothing open
    EXPECT_FALSE(installer.SortOrder.ascending(0));
    const QString file = save(package);
    ASSERT_TRUE(installer.open(file));

    // Sorting the same column again reverses the order. Names compare without regard to case, so
    // A.txt comes before b.txt.
    EXPECT_TRUE(installer.sortBy(0));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("X\\A.txt"), QStringLiteral("X\\b.txt"), QStringLiteral("X\\c.txt")}));
    EXPECT_TRUE(installer.sortBy(0));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("X\\c.txt"), QStringLiteral("X\\b.txt"), QStringLiteral("X\\A.txt")}));
    // Column 2 sorts by size, so the one-byte A.txt comes first.
    installer.sortBy(2);
    EXPECT_EQ(installer.PackageData.Files[0].FileSize, 1);

    installer.mark(MarkOperation::UnmarkAll);
    EXPECT_EQ(installer.markedCount(), 0);
    // Rows are positions in the current sorted list, here A.txt and c.txt.
    installer.mark(MarkOperation::MarkSelected, {0, 2});
    EXPECT_EQ(installer.markedCount(), 2);
    installer.mark(MarkOperation::InvertAll);
    EXPECT_TRUE(installer.PackageData.Files[1].FileChecked);
    EXPECT_EQ(installer.markedCount(), 1);
    installer.mark(MarkOperation::UnmarkSelected, {1});
    // After row 1 is unmarked nothing is marked, so toggling rows 0 and 1 marks both, giving a
    // count of 2.
    installer.toggle({0, 1});
    EXPECT_EQ(installer.markedCount(), 2);

    // Finding by typing: from the given row, wrapping; none for an unknown prefix.
    // Rows now by size: A, b, c.
    EXPECT_EQ(installer.findByPrefix(0, QStringLiteral("B")), 1);
    // Prefixes match the file name without its folder and ignore case. B finds b.txt at row 1,
    // from row 2 "a" wraps round to row 0, and a folder prefix matches nothing.
    EXPECT_EQ(installer.findByPrefix(2, QStringLiteral("a")), 0);
    EXPECT_EQ(installer.findByPrefix(0, QStringLiteral("zz")), -1);
    EXPECT_EQ(installer.findByPrefix(0, QStringLiteral("X\\")), -1);

    // Opening again: file order, every entry marked.
    ASSERT_TRUE(installer.open(file));
    // Reopening restores the package's order and marks every entry again.
    EXPECT_EQ(names().first(), QStringLiteral("X\\b.txt"));
    EXPECT_EQ(installer.markedCount(), 3);
}

TEST(HistoryCaption, ShortensFolderByFolderFromTheLeft)
{
    // Width is measured by the function passed in, here one unit per character.
    const auto chars = [](const QString &s) { return int(s.size()); };
    struct Case
    {
        const char *path;
        int limit;
        const char *expected;
    };
    // Folders after the root become "..." one at a time from the left until the text fits, then
    // the root goes, then the "..." itself. The file name is kept even beyond the limit. For
    // example, at 25 the form keeping MSTS is 26 characters, so MSTS goes too.
    const Case cases[] = {
        {"C:\\Games\\MSTS\\Packages\\a.apk", 100, "C:\\Games\\MSTS\\Packages\\a.apk"},
        {"C:\\Games\\MSTS\\Packages\\a.apk", 26, "C:\\...\\MSTS\\Packages\\a.apk"},
        {"C:\\Games\\MSTS\\Packages\\a.apk", 25, "C:\\...\\Packages\\a.apk"},
        {"C:\\Games\\MSTS\\Packages\\a.apk", 20, "C:\\...\\a.apk"},
        {"C:\\Games\\MSTS\\Packages\\a.apk", 10, "...\\a.apk"},
        {"C:\\Games\\MSTS\\Packages\\a.apk", 5, "a.apk"},
        {"/home/user/packages/a.apk", 20, "/.../packages/a.apk"},
        {"/home/user/packages/a.apk", 3, "a.apk"},
        {"\\a.apk", 3, "a.apk"},
        {"C:a.apk", 3, "a.apk"},
        {"a.apk", 1, "a.apk"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shortenHistoryCaption(QString::fromUtf8(c.path), chars, c.limit), QString::fromUtf8(c.expected))
            << c.path << " " << c.limit;
}
