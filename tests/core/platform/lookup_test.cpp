// SPDX-License-Identifier: GPL-3.0-or-later
// One-call lookups (lookupPath) give what resolvePath() and pathForWriting()
// give, plus what the path is, with or without a lookup run (and its base);
// a run remembers folders until cleared;
// folding for comparisons matches Qt's case folding.

#include "core/platform/pathlookupsession.h"
#include "core/platform/pathresolver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

TEST(LookupPath, AgreesWithResolveAndWrite)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString root = tmp.path();
    for (const char *f : {"TRAINS/TRAINSET/GP38/gp38.eng", "TRAINS/TRAINSET/GP38/SOUND/x.sms",
                          "both/a.txt", "both/A.txt", "file.txt"})
        touch(root + u'/' + QLatin1String(f));
    invalidatePathCache();

    struct Case
    {
        const char *asked;
        const char *path; // expected spelling
        PathKind kind;
        bool asWritten;
    };
    const Case cases[] = {
        {"TRAINS/TRAINSET/GP38/gp38.eng", "TRAINS/TRAINSET/GP38/gp38.eng", PathKind::File, true},
        {"TRAINS/TRAINSET/GP38", "TRAINS/TRAINSET/GP38", PathKind::Folder, true},
        {"trains/trainset/gp38/GP38.ENG", "TRAINS/TRAINSET/GP38/gp38.eng", PathKind::File, false},
        {"TRAINS/TRAINSET/gp38/sound/X.SMS", "TRAINS/TRAINSET/GP38/SOUND/x.sms", PathKind::File,
         false},
        // Missing: the existing folders as on disk, the rest as asked.
        {"TRAINS/TRAINSET/GP38/none.wag", "TRAINS/TRAINSET/GP38/none.wag", PathKind::Missing,
         false},
        {"trains/trainset/gp38/CABVIEW/c.cvf", "TRAINS/TRAINSET/GP38/CABVIEW/c.cvf",
         PathKind::Missing, false},
        {"file.txt/below", "file.txt/below", PathKind::Missing, false},
        {"both/a.txt", "both/a.txt", PathKind::File, true},
        {"BOTH/a.TXT", "both/A.txt", PathKind::File, false},
        // Paths that need cleaning take the general way.
        {"trains/./TRAINSET//gp38/", "TRAINS/TRAINSET/GP38", PathKind::Folder, false},
        {"TRAINS/x/../TRAINSET/GP38/gp38.eng", "TRAINS/TRAINSET/GP38/gp38.eng", PathKind::File,
         true},
    };
    PathLookupRun run, based;
    based.setBase(root); // lookups below it start there
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        const QString asked = root + u'/' + QLatin1String(c.asked);
        for (PathLookupRun *r : {static_cast<PathLookupRun *>(nullptr), &run, &based}) {
            const PathLookup found = lookupPath(asked, r);
            EXPECT_EQ(found.path, root + u'/' + QLatin1String(c.path));
            EXPECT_EQ(found.kind, c.kind);
            EXPECT_EQ(found.asWritten, c.asWritten);
        }
        EXPECT_EQ(pathForWriting(asked), root + u'/' + QLatin1String(c.path));
        EXPECT_EQ(resolvePath(asked),
                  c.kind == PathKind::Missing ? QString() : root + u'/' + QLatin1String(c.path));
    }
    EXPECT_EQ(lookupPath(QString()).path, QString());
    EXPECT_EQ(lookupPath(QString()).kind, PathKind::Missing);
}

TEST(LookupPath, ARunRemembersFoldersUntilCleared)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString root = tmp.path();
    touch(root + QStringLiteral("/STOCK/a.wag"));
    invalidatePathCache();

    PathLookupRun run;
    const QString asked = root + QStringLiteral("/stock/SOUND/s.sms");
    EXPECT_EQ(lookupPath(asked, &run).kind, PathKind::Missing);
    touch(root + QStringLiteral("/STOCK/SOUND/s.sms"));
    invalidatePathCache();
    // Files are looked at on every lookup; folders once per run.
    EXPECT_EQ(lookupPath(root + QStringLiteral("/STOCK/SOUND/s.sms"), &run).kind, PathKind::File);
    EXPECT_EQ(lookupPath(asked, &run).kind, PathKind::Missing);
    run.clear();
    const PathLookup found = lookupPath(asked, &run);
    EXPECT_EQ(found.kind, PathKind::File);
    EXPECT_EQ(found.path, root + QStringLiteral("/STOCK/SOUND/s.sms"));
    EXPECT_EQ(lookupPath(asked).kind, PathKind::File);
}

TEST(FoldedCase, MatchesQtCaseFolding)
{
    const QString names[] = {
        QString(),
        QStringLiteral("a"),
        QStringLiteral("Z"),
        QStringLiteral("@[`{AZaz09"), // the neighbours of the letters stay
        QStringLiteral("/MSTS/TRAINS/TrainSet/GP38/gp38.ENG"),
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
        QStringLiteral("SOUND/Zug\u00C4\u00DF.sms"), // beyond ASCII: Qt's folding
        QStringLiteral("ABC\u0130"),
        QStringLiteral("\u212A"), // Kelvin sign folds to k
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(foldedCase(name), name.toCaseFolded());
    }
}

// The hash and equality that tables keyed by paths ignoring case use must
// agree with comparing folded forms, also past the hashed tail, beyond ASCII
// and where folding merges characters of other code.
TEST(FoldedCase, HashAndEqualityAgreeWithFolding)
{
    const QString longPrefix = QStringLiteral("/msts/TRAINS/TRAINSET/A_VERY_LONG_FOLDER_NAME/");
    const struct
    {
        QString a, b;
    } pairs[] = {
        {QStringLiteral("/MSTS/Trains/gp38.ENG"), QStringLiteral("/msts/TRAINS/GP38.eng")},
        {QStringLiteral("/MSTS/Trains/gp38.eng"), QStringLiteral("/MSTS/Trains/gp39.eng")},
        {QStringLiteral("abc"), QStringLiteral("abcd")},
        {QStringLiteral("@[`{"), QStringLiteral("`{@[")}, // merged by the hash only
        {longPrefix + QStringLiteral("X/sound.sms"), longPrefix.toUpper() + QStringLiteral("x/SOUND.SMS")},
        {QStringLiteral("A") + longPrefix + QStringLiteral("s.sms"), QStringLiteral("B") + longPrefix + QStringLiteral("s.sms")},
        {QStringLiteral("/SOUND/\u041F\u043E\u0435\u0437\u0434.sms"), QStringLiteral("/sound/\u043F\u041E\u0415\u0417\u0414.SMS")},
        {QStringLiteral("/SOUND/\u212A.sms"), QStringLiteral("/sound/k.sms")}, // Kelvin sign
        {QStringLiteral("/SOUND/\u212A.sms"), QStringLiteral("/sound/x.sms")},
        {QString(), QString()},
    };
    for (const auto &p : pairs) {
        SCOPED_TRACE(QString(p.a + QStringLiteral(" | ") + p.b).toStdString());
        const bool same = foldedCase(p.a) == foldedCase(p.b);
        EXPECT_EQ(sameFoldedCase(p.a, p.b), same);
        EXPECT_EQ(sameFoldedCase(p.b, p.a), same);
        if (same) {
            EXPECT_EQ(foldedCaseHash(p.a), foldedCaseHash(p.b));
        }
    }
}

// Paths the clean lookup may take without cleaning; with a known clean folder
// in front, what follows it must still be checked in full.
TEST(LookupPath, CleanAbsoluteForm)
{
    const struct
    {
        const char *path;
        qsizetype cleanPrefix;
        bool clean;
    } cases[] = {
        {"/a/b.eng", 0, true},     {"/a/b.eng", 2, true},    {"/", 0, false},
        {"/a", 0, false},          {"a/b", 0, false},        {"/a/b/", 0, false},
        {"/a/b/", 2, false},       {"/a//b", 2, false},      {"/a/./b", 2, false},
        {"/a/../b", 2, false},     {"/a/..", 2, false},      {"/a/.", 2, false},
        {"/a/b\\c", 2, false},     {"/a/.hidden", 2, true},  {"/a/..x/b", 2, true},
        {"/a", 2, false},          {"/a/b", 9, true},
    };
    for (const auto &c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(isCleanAbsolutePath(path, c.cleanPrefix), c.clean)
            << c.path << " from " << c.cleanPrefix;
    }
}

// A lookup session answers each path once and keeps the answer until told
// to forget; the spelling it gives is the one on disk.
TEST(PathLookupSession, KeepsAnswersUntilForgotten)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString root = tmp.path();
    touch(root + QStringLiteral("/TRAINS/GP38/gp38.eng"));
    touch(root + QStringLiteral("/TRAINS/GP38/gp38.wag"));
    invalidatePathCache();

    PathLookupSession s;
    s.beginRun(root);
    bool exists = false;
    // Another letter case finds the file as spelled on disk; so does a second
    // file of the same misspelled folder.
    EXPECT_EQ(s.locate(root + QStringLiteral("/trains/gp38/GP38.ENG"), &exists),
              root + QStringLiteral("/TRAINS/GP38/gp38.eng"));
    EXPECT_TRUE(exists);
    EXPECT_EQ(s.locate(root + QStringLiteral("/trains/gp38/gp38.wag"), &exists),
              root + QStringLiteral("/TRAINS/GP38/gp38.wag"));
    EXPECT_TRUE(exists);
    // Missing: where it is expected, the existing folders as on disk.
    EXPECT_EQ(s.locate(root + QStringLiteral("/trains/gp38/none.wag"), &exists),
              root + QStringLiteral("/TRAINS/GP38/none.wag"));
    EXPECT_FALSE(exists);
    EXPECT_EQ(s.locateDir(root + QStringLiteral("/trains")), root + QStringLiteral("/TRAINS"));
    EXPECT_EQ(s.locate(QString(), &exists), QString());
    EXPECT_FALSE(exists);
    s.endRun();

    // Kept answers stand while the disk changes; an answer not kept and a
    // forgotten one are looked up afresh.
    const QString eng = root + QStringLiteral("/TRAINS/GP38/gp38.eng");
    s.locate(eng, &exists);
    EXPECT_TRUE(exists);
    ASSERT_TRUE(QFile::remove(eng));
    invalidatePathCache();
    s.locate(eng, &exists);
    EXPECT_TRUE(exists);
    s.locate(eng, &exists, 0, /*keep*/ false);
    EXPECT_FALSE(exists);
    ASSERT_TRUE(QDir(root).rename(QStringLiteral("TRAINS"), QStringLiteral("Trains")));
    invalidatePathCache();
    EXPECT_EQ(s.locateDir(root + QStringLiteral("/trains")), root + QStringLiteral("/TRAINS"));
    s.forget();
    s.locate(eng, &exists);
    EXPECT_FALSE(exists);
    EXPECT_EQ(s.locateDir(root + QStringLiteral("/trains")), root + QStringLiteral("/Trains"));
    EXPECT_EQ(s.locate(root + QStringLiteral("/trains/gp38/gp38.wag"), &exists),
              root + QStringLiteral("/Trains/GP38/gp38.wag"));
    EXPECT_TRUE(exists);
}
