// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli apk info / install: formats, exit codes and what install writes.

#include "packages/apkwriter.h"
#include "support/packagefixtures.h"
#include "clitest.h"
#include "support/tempinstallation.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class CliApk : public CliTest
{
protected:
    void setUpFixture() override
    {
        // The sample route LESNAYA, packaged where its folder was "Lesnaya_Old".
        package.RouteName = QStringLiteral("Лесная");
        package.RouteDir = QStringLiteral("Lesnaya_Old");
        package.RouteID = QStringLiteral("lesnaya");
        package.RouteTrackSerial = -1;
        package.Files = {apkEntry(QStringLiteral("ROUTES\\LESNAYA_OLD\\ACTIVITIES\\new.act"), "act"),
                         apkEntry(QStringLiteral("ROUTES\\Lesnaya_Old\\PATHS\\new.pat"), "pat")};
    }

    QString save(const TActivityPackage &p, const QString &name = QStringLiteral("p.apk"))
    {
        const QString file = install.dir().path() + u'/' + name;
        EXPECT_TRUE(SaveActivityPackage(p, file));
        return file;
    }

    TempInstallation install;
    TActivityPackage package;
};

QJsonObject json(const CliResult &r)
{
    return QJsonDocument::fromJson(r.out).object();
}

} // namespace

TEST_F(CliApk, InfoReportsAndExitCodes)
{
    package.Files.append(apkEntry(QStringLiteral("..\\x"), "x"));
    const QString file = save(package);
    CliResult r = run({QStringLiteral("apk"), QStringLiteral("info"), file});
    EXPECT_EQ(r.code, 1); // a refused entry
    EXPECT_TRUE(r.out.startsWith("RouteName\tЛесная\nRouteDir\tLesnaya_Old\nRouteID\tlesnaya\n"
                                 "RouteTrackSerial\t-1\n3\tROUTES\\LESNAYA_OLD\\ACTIVITIES\\new.act\n"))
        << r.out.toStdString();
    EXPECT_TRUE(r.err.contains("..\\x")) << r.err.toStdString();

    r = run({QStringLiteral("apk"), QStringLiteral("info"), QStringLiteral("--json"), file});
    const QJsonObject o = json(r);
    EXPECT_EQ(o.keys().size(), 8);
    EXPECT_EQ(o.value(QStringLiteral("declared")).toInt(), 3);
    const QJsonArray entries = o.value(QStringLiteral("entries")).toArray();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].toObject().value(QStringLiteral("crc32")).toString(), QStringLiteral("afecf544"));
    EXPECT_FALSE(entries[0].toObject().value(QStringLiteral("refused")).toBool());
    EXPECT_TRUE(entries[2].toObject().value(QStringLiteral("refused")).toBool());

    const QString bad = install.dir().path() + QStringLiteral("/bad.apk");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x1f\x8b\x08\x00garbage");
    f.close();
    r = run({QStringLiteral("apk"), QStringLiteral("info"), bad});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_TRUE(r.out.isEmpty());
    r = run({QStringLiteral("apk"), QStringLiteral("info"), bad + QStringLiteral(".missing")});
    EXPECT_EQ(r.code, 2);
    r = run({QStringLiteral("apk"), QStringLiteral("list"), file});
    EXPECT_EQ(r.code, 2);
}

TEST_F(CliApk, InstallComparesRewritesAndWrites)
{
    const QString file = save(package);
    const QString work = install.path();
    const QStringList base{QStringLiteral("apk"), QStringLiteral("install"), QStringLiteral("--into"), work,
                           QStringLiteral("--json")};

    CliResult r = run(base + QStringList{QStringLiteral("--dry-run"), file});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    QJsonObject o = json(r);
    EXPECT_EQ(o.value(QStringLiteral("routeDir")).toString(), QStringLiteral("LESNAYA"));
    EXPECT_TRUE(o.value(QStringLiteral("tdbSerial")).isDouble());
    EXPECT_TRUE(o.value(QStringLiteral("serialMismatch")).toBool());
    QJsonObject first = o.value(QStringLiteral("entries")).toArray().at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("FileRelName")).toString(),
              QStringLiteral("Routes\\LESNAYA\\ACTIVITIES\\new.act"));
    EXPECT_FALSE(first.value(QStringLiteral("exists")).toBool());
    // A dry run writes nothing: no entry is installed, each would be.
    EXPECT_FALSE(first.value(QStringLiteral("installed")).toBool());
    EXPECT_EQ(first.value(QStringLiteral("action")).toString(), QStringLiteral("would-install"));
    EXPECT_FALSE(QFile::exists(work + QStringLiteral("/ROUTES/LESNAYA/ACTIVITIES/new.act")));

    // Without --yes the question is answered with its default, No.
    r = run(base + QStringList{file});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(QFile::exists(work + QStringLiteral("/ROUTES/LESNAYA/ACTIVITIES/new.act")));

    r = run(base + QStringList{QStringLiteral("--yes"), file});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(readFile(work + QStringLiteral("/ROUTES/LESNAYA/ACTIVITIES/new.act")), QByteArray("act"));
    EXPECT_EQ(readFile(work + QStringLiteral("/ROUTES/LESNAYA/PATHS/new.pat")), QByteArray("pat"));

    // Again: now present and equal.
    r = run(base + QStringList{QStringLiteral("--dry-run"), file});
    first = json(r).value(QStringLiteral("entries")).toArray().at(0).toObject();
    EXPECT_TRUE(first.value(QStringLiteral("exists")).toBool());
    EXPECT_FALSE(first.value(QStringLiteral("differs")).toBool());

    // A refused entry: the others are installed, exit 1.
    package.Files.append(apkEntry(QStringLiteral("..\\escape.txt"), "x"));
    r = run(base + QStringList{QStringLiteral("--yes"), save(package, QStringLiteral("q.apk"))});
    EXPECT_EQ(r.code, 1);
    const QJsonArray entries = json(r).value(QStringLiteral("entries")).toArray();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[2].toObject().value(QStringLiteral("refused")).toBool());
    EXPECT_FALSE(entries[2].toObject().value(QStringLiteral("installed")).toBool());
    EXPECT_FALSE(QFile::exists(install.dir().path() + QStringLiteral("/escape.txt")));

    // Text: key lines, then "action<TAB>presence<TAB>FileRelName".
    r = run({QStringLiteral("apk"), QStringLiteral("install"), QStringLiteral("--into"), work,
             QStringLiteral("--dry-run"), file});
    EXPECT_TRUE(r.out.contains("routeDir\tLESNAYA\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("would-install\tsame\tRoutes\\LESNAYA\\PATHS\\new.pat\n")) << r.out.toStdString();
}

#ifdef Q_OS_UNIX
// A link inside the working folder that leads out of it: its entry is listed
// as refused and what it leads to stays as it was; the rest is installed.
TEST_F(CliApk, InstallRefusesAnEntryThatALinkLeadsOut)
{
    const QString work = install.path();
    const QString victim = install.dir().path() + QStringLiteral("/victim.pat");
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("victim");
    }
    ASSERT_TRUE(QFile::link(victim, work + QStringLiteral("/ROUTES/LESNAYA/PATHS/new.pat")));
    const CliResult r = run({QStringLiteral("apk"), QStringLiteral("install"), QStringLiteral("--into"), work,
                             QStringLiteral("--yes"), save(package)});
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("installed\tmissing\tRoutes\\LESNAYA\\ACTIVITIES\\new.act\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("refused\t")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Routes\\LESNAYA\\PATHS\\new.pat\n")) << r.out.toStdString();
    EXPECT_EQ(readFile(victim), QByteArray("victim"));
}
#endif
