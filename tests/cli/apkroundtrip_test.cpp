// SPDX-License-Identifier: GPL-3.0-or-later
// A package made with "apk create" from the sample installation installs with
// "apk install" into another installation whose route folder has another name
// (in other letter case too), and "check" finds there what it finds here.

#include "clitest.h"
#include "support/tempinstallation.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const QString Everything = QStringLiteral("trainset,cab,sounds,shape,shapedef");

struct Checked
{
    int code = -1;
    QJsonObject report;
};

Checked check(const CliRunner &cli, const QString &msts, const QString &activity)
{
    const CliResult r = cli.run({QStringLiteral("check"), QStringLiteral("--json"), QStringLiteral("--checks"),
                                 Everything, QStringLiteral("--msts"), msts, QStringLiteral("--ini"),
                                 cli.iniFile(), activity});
    return {r.code, QJsonDocument::fromJson(r.out).object()};
}

// Each element as "exists kind path", the path below the installation with
// the route folder named `routeDir` written as ROUTE, case folded.
QStringList elements(const QJsonObject &report, const QString &msts, const QString &routeDir)
{
    QStringList rows;
    const QString routes = QString(QStringLiteral("ROUTES/") + routeDir + u'/').toCaseFolded();
    for (const QJsonValue &v : report.value(QStringLiteral("elements")).toArray()) {
        const QJsonObject e = v.toObject();
        QString path = QDir(msts).relativeFilePath(e.value(QStringLiteral("file")).toString()).toCaseFolded();
        if (path.startsWith(routes))
            path = QStringLiteral("ROUTE/") + path.mid(routes.size());
        rows << (e.value(QStringLiteral("exists")).toBool() ? QStringLiteral("ok ") : QStringLiteral("MISSING "))
                    + e.value(QStringLiteral("kind")).toString() + u' ' + path;
    }
    return rows;
}

} // namespace

using CliApkRoundTrip = CliTest;

TEST_F(CliApkRoundTrip, PackageInstallsUnderAnotherRouteFolder)
{
    const QString samples = QStringLiteral(VELNOR_SAMPLES_DIR);
    const QString activity = samples + QStringLiteral("/ROUTES/LESNAYA/ACTIVITIES/les_complete.act");
    TempInstallation other;
    const QString package = other.dir().filePath(QStringLiteral("les_complete.apk"));

    CliResult r = cli.run({QStringLiteral("apk"), QStringLiteral("create"), QStringLiteral("--json"),
                           QStringLiteral("--msts"), samples, QStringLiteral("--ini"), cli.iniFile(),
                           QStringLiteral("-o"), package, activity});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray entries = QJsonDocument::fromJson(r.out).object().value(QStringLiteral("entries")).toArray();
    ASSERT_GT(entries.size(), 4);
    EXPECT_EQ(entries.at(0).toObject().value(QStringLiteral("FileRelName")).toString(),
              QStringLiteral("ROUTES\\LESNAYA\\ACTIVITIES\\les_complete.act"));

    // The other installation: the route lives in "lesnaya_new", and none of
    // the packaged files is there.
    const QString route = QStringLiteral("lesnaya_new");
    ASSERT_TRUE(QDir(other.path()).rename(QStringLiteral("ROUTES/LESNAYA"), QStringLiteral("ROUTES/") + route));
    for (const QJsonValue &v : entries) {
        QString rel = v.toObject().value(QStringLiteral("FileRelName")).toString().replace(u'\\', u'/');
        rel.replace(QStringLiteral("ROUTES/LESNAYA/"), QStringLiteral("ROUTES/") + route + u'/', Qt::CaseInsensitive);
        ASSERT_TRUE(QFile::remove(other.filePath(rel))) << rel.toStdString();
    }
    const QString installed = other.filePath(QStringLiteral("ROUTES/") + route + QStringLiteral("/ACTIVITIES/les_complete.act"));
    EXPECT_EQ(check(cli, other.path(), installed).code, 2); // not there yet

    r = cli.run({QStringLiteral("apk"), QStringLiteral("install"), QStringLiteral("--into"), other.path(),
                 QStringLiteral("--yes"), QStringLiteral("--json"), QStringLiteral("--ini"), cli.iniFile(), package});
    ASSERT_EQ(r.code, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.out).object().value(QStringLiteral("routeDir")).toString(), route);

    const Checked here = check(cli, samples, activity);
    const Checked there = check(cli, other.path(), installed);
    EXPECT_EQ(there.code, here.code);
    EXPECT_EQ(here.code, 0);
    for (const char *key : {"total", "missing"})
        EXPECT_EQ(there.report.value(QLatin1String(key)), here.report.value(QLatin1String(key))) << key;
    EXPECT_EQ(elements(there.report, other.path(), route), elements(here.report, samples, QStringLiteral("LESNAYA")));
    EXPECT_EQ(there.report.value(QStringLiteral("route")).toString(), route);
}
