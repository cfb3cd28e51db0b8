// SPDX-License-Identifier: GPL-3.0-or-later
// Hiding files from MSTS for debugging and bringing them back: the round trip
// on the sample installation leaves it as it was, hiding twice renames
// nothing new, a restore never replaces a file, hand-made .abk files come
// back, the tutorial route and the folders outside the lists stay untouched.

#include "operations/debugrename/debugrename.h"

#include "../../../tools/gen-installation/generator.h"

#include "activity/walk/activitylist.h"
#include "activity/walk/actwalker.h"
#include "core/i18n/messages.h"
#include "core/i18n/tsimodule.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/pathresolver.h"
#include "support/english.h"
#include "support/tempinstallation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Every file below `root`: relative name -> hash of its bytes.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> result;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        result.insert(path.mid(root.size()),
                      QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return result;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void walk(TActWalker &w, const QString &msts, const QString &activity)
{
    w.setMstsDir(msts);
    w.CheckSet = TCheckElementSet{ceServices, ceConsists, cePath, ceTrainset};
    w.WalkFile(activity);
    invalidatePathCache();
}

// The files of the six hidden kinds that are still visible.
QStringList visibleKinds(const QString &msts)
{
    QStringList result;
    QDirIterator it(msts, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        const QString ext = f.suffix().toLower();
        if (QStringList{QStringLiteral("trk"), QStringLiteral("act"), QStringLiteral("pat"), QStringLiteral("srv"), QStringLiteral("con"), QStringLiteral("eng")}
                .contains(ext) &&
            !f.absoluteFilePath().contains(u"/TUTORIAL ROUTE/"))
            result << f.absoluteFilePath();
    }
    result.sort();
    return result;
}

class DebugRename : public ::testing::Test
{
protected:
    void SetUp() override { useEnglish(); }
    TempInstallation inst;
};

// The round trip for one activity: hide what it does not use; only its own
// files of the six kinds stay visible, wagons, traffic, sounds, shapes and the
// tutorial route are untouched, a second check still finds all its files and a
// second hide renames nothing; restore gives back every name and byte.
void hideCheckRestore(const QString &msts, const QString &activity)
{
    const auto before = snapshot(msts);
    const QString routeDir = QFileInfo(activity).absolutePath().section(u'/', 0, -2);

    TActWalker walker;
    walk(walker, msts, activity);
    const TRenameReport hidden = HideUnusedFiles(msts, walker);
    EXPECT_EQ(hidden.failed, 0);
    EXPECT_GT(hidden.renamed, 5);
    EXPECT_EQ(hidden.lines.size(), hidden.renamed);
    // The title quotes the activity's name once, not the header's quotes again.
    const QString name = Unquote(walker.Stat().ActDispName);
    EXPECT_FALSE(name.isEmpty());
    EXPECT_TRUE(hidden.head.value(0).contains(u'"' + name + QStringLiteral("\" ")))
        << hidden.head.value(0).toStdString();

    // Visible now: exactly the activity's own files of the six kinds.
    for (const QString &path : visibleKinds(msts)) {
        const bool used = walker.FindByFileName(path) >= 0 || path == activity ||
                          (path.endsWith(u".trk") && QFileInfo(path).absolutePath() == routeDir);
        EXPECT_TRUE(used) << "still visible: " << path.toStdString();
    }
    const auto after = snapshot(msts);
    for (auto it = before.begin(); it != before.end(); ++it) {
        const QString ext = QFileInfo(it.key()).suffix().toLower();
        if (ext == u"wag" || ext == u"trf" || ext == u"sms" || ext == u"s" ||
            it.key().contains(u"TUTORIAL ROUTE")) {
            EXPECT_TRUE(after.contains(it.key())) << it.key().toStdString();
        }
    }

    // A second check of the activity still finds all its files.
    TActWalker again;
    walk(again, msts, activity);
    EXPECT_EQ(again.StructPlain().size(), walker.StructPlain().size());
    for (const TElementInfo *el : again.StructPlain())
        if (!el->Static && (el->ElType == etService || el->ElType == etConsist ||
                            el->ElType == etPath || el->ElType == etEng)) {
            EXPECT_TRUE(el->Exists) << el->FileName.toStdString();
        }

    // Hiding twice renames nothing new.
    EXPECT_EQ(HideUnusedFiles(msts, again).renamed, 0);

    const TRenameReport restored = RestoreRenamedFiles(msts);
    EXPECT_EQ(restored.renamed, hidden.renamed);
    EXPECT_EQ(restored.failed, 0);
    EXPECT_EQ(snapshot(msts), before);
}

TEST_F(DebugRename, HideKeepsOnlyWhatTheActivityUsesAndRestoreGivesBackEveryByte)
{
    hideCheckRestore(inst.path(),
                     inst.filePath(QStringLiteral("ROUTES/LESNAYA/ACTIVITIES/les_complete.act")));
}

TEST_F(DebugRename, RoundTripOnAGeneratedInstallation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GenParams p;
    p.seed = 5;
    p.routes = 2;
    p.activities = 4;
    p.services = 16;
    p.trafficPerActivity = 2;
    p.consists = 10;
    p.stockFolders = 10;
    p.saves = 0;
    p.missing = 0;
    p.out = dir.filePath(QStringLiteral("msts"));
    InstallationGenerator gen(p);
    QString error;
    ASSERT_TRUE(gen.run(&error)) << error.toStdString();
    invalidatePathCache();
    TActivityList list;
    list.scan(p.out);
    const QStringList activities = list.fullFileNames();
    ASSERT_FALSE(activities.isEmpty());
    hideCheckRestore(p.out, activities.last());
}

TEST_F(DebugRename, RestoreNeverReplacesAndTakesHandMadeFilesOnlyFromItsFolders)
{
    const QString msts = inst.path();
    const QString con = inst.filePath(QStringLiteral("TRAINS/CONSISTS/hb_mixed.con"));
    // A hidden copy whose name came back meanwhile, in other letter case too.
    writeFile(con + QStringLiteral(".abk"), "hidden copy");
    writeFile(inst.filePath(QStringLiteral("TRAINS/CONSISTS/HB_COAL_TRAIN.CON.abk")), "hidden coal");
    // Hand-made hidden files in the listed folders, with any extension.
    writeFile(inst.filePath(QStringLiteral("ROUTES/LESNAYA/PATHS/notes.txt.abk")), "n");
    writeFile(inst.filePath(QStringLiteral("TRAINS/TRAINSET/SU/deep/x.wag.abk")), "w");
    // Outside the lists: the route's other folders, TRAINSET itself, the tutorial.
    writeFile(inst.filePath(QStringLiteral("ROUTES/LESNAYA/SHAPES/a.s.abk")), "s");
    writeFile(inst.filePath(QStringLiteral("TRAINS/TRAINSET/top.eng.abk")), "t");
    writeFile(inst.filePath(QStringLiteral("ROUTES/TUTORIAL ROUTE/PATHS/t.pat.abk")), "p");
    invalidatePathCache();
    const QByteArray original = [&] {
        QFile f(con);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    const TRenameReport report = RestoreRenamedFiles(msts);
    EXPECT_EQ(report.renamed, 2);
    EXPECT_EQ(report.failed, 2);
    QFile f(con);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
    for (const char *still : {"TRAINS/CONSISTS/hb_mixed.con.abk",
                              "TRAINS/CONSISTS/HB_COAL_TRAIN.CON.abk",
                              "ROUTES/LESNAYA/SHAPES/a.s.abk", "TRAINS/TRAINSET/top.eng.abk",
                              "ROUTES/TUTORIAL ROUTE/PATHS/t.pat.abk"})
        EXPECT_TRUE(QFileInfo::exists(inst.filePath(QLatin1String(still)))) << still;
    EXPECT_TRUE(QFileInfo::exists(inst.filePath(QStringLiteral("ROUTES/LESNAYA/PATHS/notes.txt"))));
    EXPECT_TRUE(QFileInfo::exists(inst.filePath(QStringLiteral("TRAINS/TRAINSET/SU/deep/x.wag"))));
    // The failures are reported as such, with both names.
    EXPECT_EQ(report.lines.filter(sRenNotRenamed).size(), 2);
    const QString text = report.text(QStringLiteral("\n"));
    EXPECT_TRUE(text.startsWith(sRenReportRollback + u'\n'));
    EXPECT_TRUE(text.contains(QString(42, QChar(0x2014)) + u'\n'));
}

TEST_F(DebugRename, MassCollectsByGroupSkipsTheTutorialAndRenamesOnlyMarked)
{
    const QString msts = inst.path();
    std::vector<TDirTreeFile> files = CollectDebugFiles(msts);
    ASSERT_FALSE(files.empty());
    int perGroup[DebugGroupCount + 1] = {};
    for (const TDirTreeFile &f : files) {
        ++perGroup[f.Group];
        EXPECT_TRUE(f.Checked);
        EXPECT_FALSE(f.FullPath.contains(u"TUTORIAL ROUTE")) << f.FullPath.toStdString();
        EXPECT_TRUE(f.FullPath.endsWith(u'.' + debugGroupName(f.Group), Qt::CaseInsensitive));
        EXPECT_EQ(msts + QDir::fromNativeSeparators(f.FileName), f.FullPath);
    }
    for (int g = 1; g <= DebugGroupCount; ++g)
        EXPECT_GT(perGroup[g], 0) << debugGroupName(g).toStdString();

    const auto before = snapshot(msts);
    int marked = 0;
    for (TDirTreeFile &f : files) {
        f.Checked = f.Group == dgEngine || f.Group == dgTraffic;
        marked += f.Checked;
    }
    const TRenameReport report = RenameMarkedFiles(msts, files);
    EXPECT_EQ(report.renamed, marked);
    for (const TDirTreeFile &f : files)
        EXPECT_EQ(QFileInfo::exists(f.FullPath), !f.Checked) << f.FullPath.toStdString();
    EXPECT_TRUE(report.text().startsWith(sRenReportStrSh + u"\r\n"));

    // A hidden name that exists already is never replaced.
    TDirTreeFile first = *std::find_if(files.begin(), files.end(),
                                    [](const TDirTreeFile &f) { return !f.Checked; });
    first.Checked = true;
    writeFile(first.FullPath + QStringLiteral(".ABK"), "taken");
    invalidatePathCache();
    const TRenameReport again = RenameMarkedFiles(msts, {first});
    EXPECT_EQ(again.failed, 1);
    EXPECT_TRUE(QFileInfo::exists(first.FullPath));
    QFile::remove(first.FullPath + QStringLiteral(".ABK"));

    RestoreRenamedFiles(msts);
    EXPECT_EQ(snapshot(msts), before);
}

TEST(DebugRenameSafety, RenameStaysInsideTheInstallation)
{
    QTemporaryDir dir;
    const QString msts = dir.filePath(QStringLiteral("msts"));
    writeFile(dir.filePath(QStringLiteral("outside.con")), "o");
    writeFile(msts + QStringLiteral("/inside.con"), "i");
    EXPECT_FALSE(renameNoReplace(msts, dir.filePath(QStringLiteral("outside.con")),
                                 dir.filePath(QStringLiteral("outside.con.abk"))));
    EXPECT_FALSE(renameNoReplace(msts, msts + QStringLiteral("/inside.con"), dir.filePath(QStringLiteral("moved.con"))));
    EXPECT_TRUE(renameNoReplace(msts, msts + QStringLiteral("/inside.con"), msts + QStringLiteral("/inside.con.abk")));
}

} // namespace
