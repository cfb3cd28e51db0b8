// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli apk history / undo: an install stopped at any point is undone to
// the very files and names that were there before, and files changed after an
// install are kept unless forced.

#include "packages/apkwriter.h"
#include "support/packagefixtures.h"
#include "clitest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// Every entry below `root` by relative name: a folder as "<dir>", a file as its bytes.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    // Keys are paths relative to root, so two snapshots compare equal only when the same names
    // exist with the same contents and types, wherever the folder lives.
    QMap<QString, QByteArray> tree;
    // Hidden and System include dot-files and entries such as symbolic links; NoDotAndDotDot keeps
    // "." and ".." out of the map, since they would add entries for the folder itself and its
    // parent.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // The ternary opens a file only when the entry is not a folder. An empty folder left
        // behind by an undo still shows up as "<dir>". A file that cannot be opened is recorded as
        // "<unreadable>" rather than being skipped, so it still differs from a real snapshot.
        tree.insert(QDir(root).relativeFilePath(path),
                    it.fileInfo().isDir() ? QByteArray("<dir>")
                    : f.open(QIODevice::ReadOnly) ? f.readAll()
                                                  : QByteArray("<unreadable>"));
    }
    return tree;
}

// A folder with one file the package replaces; the package also creates a
// file beside it and one in folders of its own. The replaced file is large
// enough that a write stopped half-way leaves part of it.
class CliUndo : public CliTest
{
protected:
    void setUpFixture() override
    {
        // An ASSERT here returns from set-up early; the test body still runs and then fails on the
        // missing fixture state.
        ASSERT_TRUE(dir.isValid());
        work = dir.path() + QStringLiteral("/work");
        // c.con exists before the install, so the package entry for it counts as replaced.
        // readme.txt is never named by the package, so it checks that undo leaves unrelated files
        // alone.
        writeFile(work + QStringLiteral("/TRAINS/CONSISTS/c.con"), "old consist");
        writeFile(work + QStringLiteral("/readme.txt"), "untouched");
        // Package paths use backslashes. The 65536-byte c.con is the replaced file. p.pat lies
        // under ROUTES/NOWHERE, folders that do not exist yet, and d.con sits beside c.con;
        // together they are the two created files.
        TActivityPackage package;
        package.RouteName = QStringLiteral("Nowhere");
        package.RouteDir = QStringLiteral("NOWHERE");
        package.RouteID = QStringLiteral("nowhere");
        package.Files = {apkEntry(QStringLiteral("TRAINS\\CONSISTS\\c.con"), QByteArray(65536, 'n')),
                         apkEntry(QStringLiteral("ROUTES\\NOWHERE\\PATHS\\p.pat"), "new path"),
                         apkEntry(QStringLiteral("TRAINS\\CONSISTS\\d.con"), "new consist")};
        // The archive is written beside work, not inside it, so it never appears in a snapshot of
        // work.
        apk = dir.path() + QStringLiteral("/p.apk");
        ASSERT_TRUE(SaveActivityPackage(package, apk));
        // Taken after the archive is written and before any install: every undo in these tests
        // must return work to exactly this map.
        before = snapshot(work);
    }

    // An empty fault runs a complete install. The variable is cleared after the run, so the
    // history and undo runs that follow never see it.
    CliResult install(const QString &fault = QString())
    {
        cli.setEnvironment(QStringLiteral("VELNOR_TEST_INSTALL_EXIT"), fault);
        const CliResult r = run({QStringLiteral("apk"), QStringLiteral("install"),
                                 QStringLiteral("--yes"), QStringLiteral("--into"), work, apk});
        cli.setEnvironment(QStringLiteral("VELNOR_TEST_INSTALL_EXIT"), QString());
        return r;
    }

    // EXPECT rather than ASSERT, because gtest's ASSERT only works in functions returning void.
    // Output that is not a JSON array yields an empty array, which callers then check.
    QJsonArray history()
    {
        const CliResult r = run({QStringLiteral("apk"), QStringLiteral("history"), QStringLiteral("--json")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out).array();
    }

    // The options go before the id, so "--force" is read as an option and the id stays the last
    // argument.
    CliResult undo(const QString &id, const QStringList &options = {})
    {
        return run(QStringList{QStringLiteral("apk"), QStringLiteral("undo"), QStringLiteral("--yes"),
                               QStringLiteral("--json")}
                   + options + QStringList{id});
    }

    // The temporary folder holds work and the archive. It is removed when the fixture is
    // destroyed, so each test starts from a fresh tree.
    QTemporaryDir dir;
    QString work, apk;
    QMap<QString, QByteArray> before;
};

// Maps each reported file to its action. Output that is not a JSON array gives an empty map, and a
// file reported twice keeps its last action.
QMap<QString, QString> actions(const CliResult &r)
{
    QMap<QString, QString> byFile;
    for (const QJsonValue &v : QJsonDocument::fromJson(r.out).array())
        byFile.insert(v[QStringLiteral("file")].toString(), v[QStringLiteral("action")].toString());
    return byFile;
}

} // namespace

TEST_F(CliUndo, AnInstallStoppedAnywhereIsUndoneToTheFolderAsItWas)
{
    // After 0..3 files, and during each file's write.
    QStringList faults;
    // Gives seven runs: "0" to "3" stop after that many files, so "3" stops only after all three
    // files are written, and "0:mid" to "2:mid" stop while that file is being written.
    for (int n = 0; n <= 3; ++n)
        faults << QString::number(n);
    for (int n = 0; n < 3; ++n)
        faults << QString::number(n) + QStringLiteral(":mid");
    // Every iteration shares one fixture, so each undo must restore before exactly for the next
    // fault to start from the same folder.
    for (const QString &fault : std::as_const(faults)) {
        SCOPED_TRACE(fault.toStdString());
        const CliResult r = install(fault);
        // An install stopped by the fault is expected to exit with 3.
        ASSERT_EQ(r.code, 3) << r.err.toStdString();
        const QJsonArray h = history();
        ASSERT_FALSE(h.isEmpty());
        // The newest install is expected first, since each iteration reads the entry it has just
        // added.
        const QJsonObject last = h.first().toObject();
        EXPECT_EQ(last[QStringLiteral("state")].toString(), QStringLiteral("interrupted"));
        // The counts cover the whole package, 1 replaced and 2 created, however early the install
        // stopped; even fault "0" reports them.
        EXPECT_EQ(last[QStringLiteral("replaced")].toInt(), 1);
        EXPECT_EQ(last[QStringLiteral("created")].toInt(), 2);
        const QString id = last[QStringLiteral("id")].toString();

        const CliResult u = undo(id);
        EXPECT_EQ(u.code, 0) << u.err.toStdString();
        // The whole tree is compared, so the ROUTES/NOWHERE/PATHS folders created for p.pat must
        // be gone as well.
        EXPECT_EQ(snapshot(work), before);
        EXPECT_EQ(history().first()[QStringLiteral("state")].toString(), QStringLiteral("undone"));
        // Undoing twice does nothing.
        const CliResult again = undo(id);
        EXPECT_EQ(again.code, 0);
        // The second undo still exits 0 but reports no file actions.
        EXPECT_TRUE(actions(again).isEmpty()) << again.out.toStdString();
    }
}

TEST_F(CliUndo, FilesChangedAfterTheInstallAreKeptUnlessForced)
{
    ASSERT_EQ(install().code, 0);
    const QJsonObject h = history().first().toObject();
    EXPECT_EQ(h[QStringLiteral("state")].toString(), QStringLiteral("complete"));
    EXPECT_EQ(h[QStringLiteral("package")].toString(), QDir::toNativeSeparators(apk));
    EXPECT_EQ(h[QStringLiteral("working")].toString(), QDir::toNativeSeparators(work));
    // The record has seven keys in all; this test checks only state, package, working and id by
    // name.
    EXPECT_EQ(h.keys().size(), 7);
    const QString id = h[QStringLiteral("id")].toString();
    // This edits one replaced file and one created file after the install; d.con is left as
    // installed.
    writeFile(work + QStringLiteral("/TRAINS/CONSISTS/c.con"), "edited by the user");
    writeFile(work + QStringLiteral("/ROUTES/NOWHERE/PATHS/p.pat"), "edited too");

    CliResult u = undo(id);
    // Exit 1 signals that at least one file was kept.
    EXPECT_EQ(u.code, 1);
    // The undo reports file names with native separators, while snapshot keys always use '/'.
    const QString c = QDir::toNativeSeparators(QStringLiteral("TRAINS/CONSISTS/c.con"));
    const QString p = QDir::toNativeSeparators(QStringLiteral("ROUTES/NOWHERE/PATHS/p.pat"));
    const QString d = QDir::toNativeSeparators(QStringLiteral("TRAINS/CONSISTS/d.con"));
    // The unedited d.con is removed; both edited files are kept and reported "kept-changed".
    EXPECT_EQ(actions(u), (QMap<QString, QString>{{c, QStringLiteral("kept-changed")},
                                                  {p, QStringLiteral("kept-changed")},
                                                  {d, QStringLiteral("removed")}}));
    QMap<QString, QByteArray> now = snapshot(work);
    EXPECT_EQ(now.value(QStringLiteral("TRAINS/CONSISTS/c.con")), QByteArray("edited by the user"));
    EXPECT_EQ(now.value(QStringLiteral("ROUTES/NOWHERE/PATHS/p.pat")), QByteArray("edited too"));
    EXPECT_FALSE(now.contains(QStringLiteral("TRAINS/CONSISTS/d.con")));
    // An undo that kept files leaves the record "complete", not "undone".
    EXPECT_EQ(history().first()[QStringLiteral("state")].toString(), QStringLiteral("complete"));

    u = undo(id, {QStringLiteral("--force")});
    EXPECT_EQ(u.code, 0) << u.err.toStdString();
    // With --force, c.con gets its old contents back and p.pat is removed. d.con is not listed
    // because the first undo already removed it.
    EXPECT_EQ(actions(u), (QMap<QString, QString>{{c, QStringLiteral("restored")},
                                                  {p, QStringLiteral("removed")}}));
    // Equality also requires the folders created for p.pat to be removed.
    EXPECT_EQ(snapshot(work), before);
}

TEST_F(CliUndo, UndoRefusesUnknownIdsAndStaysInsideTheInstallation)
{
    // An id shaped like a relative path is refused with the same exit code as an unknown one.
    EXPECT_EQ(undo(QStringLiteral("nosuch")).code, 2);
    EXPECT_EQ(undo(QStringLiteral("../x")).code, 2);
    // history takes no positional argument, so an extra one is a usage error.
    EXPECT_EQ(run({QStringLiteral("apk"), QStringLiteral("history"), QStringLiteral("x")}).code, 2);

    ASSERT_EQ(install().code, 0);
    const QString id = history().first()[QStringLiteral("id")].toString();
    // The working folder's consists folder now leads elsewhere: nothing there
    // is removed or restored.
    const QString outside = dir.path() + QStringLiteral("/outside");
    // The installed consists folder is moved out of work and replaced by a symbolic link to its
    // new place, so work/TRAINS/CONSISTS now resolves outside the working folder.
    ASSERT_TRUE(QDir().rename(work + QStringLiteral("/TRAINS/CONSISTS"), outside));
    ASSERT_TRUE(QFile::link(outside, work + QStringLiteral("/TRAINS/CONSISTS")));
    // outside now holds c.con and d.con as the install left them.
    const QMap<QString, QByteArray> outsideBefore = snapshot(outside);
    const CliResult u = undo(id);
    // Exit 1, with d.con reported "failed": the undo does not follow the link to remove it.
    EXPECT_EQ(u.code, 1);
    EXPECT_EQ(actions(u).value(QDir::toNativeSeparators(QStringLiteral("TRAINS/CONSISTS/d.con"))),
              QStringLiteral("failed"));
    EXPECT_EQ(snapshot(outside), outsideBefore);
}
