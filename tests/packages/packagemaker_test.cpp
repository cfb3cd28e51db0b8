// SPDX-License-Identifier: GPL-3.0-or-later
// Making a package from a walked activity: the stops before any dialog (no
// track database, a missing needed file), the entries in element-list order
// with their relative names, and the route's serial.

#include "packages/packagemaker.h"

#include "activity/walk/actwalker.h"
#include "core/msts/mstspaths.h"
#include "core/platform/pathresolver.h"
#include "support/tempinstallation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Path of the LESNAYA route folder inside the temporary installation; the tests build the activity
// path and the track database path from it.
QString lesRoute(const TempInstallation &msts)
{
    return msts.filePath(QStringLiteral("ROUTES/LESNAYA"));
}

// Sets the installation folder and the check set before WalkFile, which then fills the Stat and
// StructPlain that both tests read; only services, consists and paths are followed.
void walk(TActWalker &walker, const QString &msts, const QString &activity)
{
    walker.setMstsDir(msts);
    walker.setQuiet(true);
    walker.CheckSet = TCheckElementSet{ceServices, ceConsists, cePath};
    walker.WalkFile(activity);
}

} // namespace

// The expected names come from the walker's own list, so the test checks order and naming against
// it rather than against a fixed list.
TEST(PackageMaker, PacksOnlyTheActivitysOwnKindsInListOrder)
{
    TempInstallation msts;
    TActWalker walker;
    walk(walker, msts.path(), lesRoute(msts) + QStringLiteral("/ACTIVITIES/les_complete.act"));
    TActivityPackage package;
    const TAPKMakeResult made =
        BuildActivityPackage(msts.path(), walker.Stat().RouteName, walker.Stat(), walker.StructPlain(), &package);
    ASSERT_TRUE(made.ok()) << made.messageText().toStdString();

    // Each expected name is made relative by dropping the installation root and the separator
    // after it, then given backslashes, e.g. "<root>/ROUTES/LESNAYA/ACTIVITIES/les_complete.act"
    // becomes "ROUTES\LESNAYA\ACTIVITIES\les_complete.act".
    QStringList expected;
    for (const TElementInfo *el : walker.StructPlain())
        if (isActivityOwnFile(*el))
            expected << QDir::fromNativeSeparators(el->FileName).mid(msts.path().size() + 1).replace(u'/', u'\\');
    QStringList names;
    for (const TAPKElem &e : std::as_const(package.Files)) {
        names << e.FileRelName;
        // A leading backslash would mean the root was cut one character short.
        EXPECT_FALSE(e.FileRelName.startsWith(u'\\'));
        EXPECT_EQ(e.FileSize, e.FileData.size());
    }
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(names.first().startsWith(QStringLiteral("ROUTES\\LESNAYA\\ACTIVITIES\\")));
    // Consists are packed, while engine files (.eng) must stay out, as they are not counted among
    // the activity's own kinds.
    EXPECT_TRUE(names.filter(QStringLiteral("TRAINS\\CONSISTS\\")).size() >= 1);
    EXPECT_TRUE(names.filter(QStringLiteral(".eng"), Qt::CaseInsensitive).isEmpty());
    EXPECT_EQ(package.RouteDir, QStringLiteral("LESNAYA"));
    EXPECT_EQ(package.RouteID, walker.Stat().RouteID);
    // The serial must match the one read from the route's .tdb, which is named after the RouteID
    // and not after the folder.
    EXPECT_EQ(package.RouteTrackSerial,
              qint32(ReadTrackDBSerial(lesRoute(msts) + u'/' + walker.Stat().RouteID + QStringLiteral(".tdb"))));
}

TEST(PackageMaker, StopsBeforeTheDialog)
{
    TempInstallation msts;
    TActWalker walker;
    walk(walker, msts.path(), lesRoute(msts) + QStringLiteral("/ACTIVITIES/les_complete.act"));

    // A missing consist names that file; nothing is packed.
    QString consist;
    // Takes the first consist that is not static, so the removed file is one the activity really
    // needs.
    for (const TElementInfo *el : walker.StructPlain())
        if (el->ElType == etConsist && !el->Static && consist.isEmpty())
            consist = el->FileName;
    ASSERT_FALSE(consist.isEmpty());
    ASSERT_TRUE(QFile::remove(consist));
    // Called after each removal so later lookups do not rely on results from before the file went.
    invalidatePathCache();
    TActivityPackage package;
    TAPKMakeResult made =
        BuildActivityPackage(msts.path(), walker.Stat().RouteName, walker.Stat(), walker.StructPlain(), &package);
    EXPECT_EQ(made.status, APKMakeStatus::NeedFile);
    EXPECT_EQ(made.path, consist);
    EXPECT_TRUE(package.Files.isEmpty());

    // No track database: the route folder, ending in a separator, and before the file check.
    ASSERT_TRUE(QFile::remove(lesRoute(msts) + u'/' + walker.Stat().RouteID + QStringLiteral(".tdb")));
    invalidatePathCache();
    // The consist is still missing here, so TDBNotFound also shows that the track database is
    // checked before any needed file.
    made = CheckActivityForPackage(msts.path(), walker.Stat().RouteName, walker.Stat(), walker.StructPlain());
    EXPECT_EQ(made.status, APKMakeStatus::TDBNotFound);
    EXPECT_TRUE(made.path.endsWith(QStringLiteral("LESNAYA/")));
}
