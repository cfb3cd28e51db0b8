// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli consist and unused-consists on the sample installation.

#include "clitest.h"

#include "activity/consists/consiststat.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

struct ConsistCliResult
{
    int exitCode = -1;
    QByteArray out;
};

class ConsistCli : public CliTest
{
protected:
    ConsistCliResult runCli(const QStringList &args) const
    {
        // The sample installation is always passed as --msts.
        const CliResult r = run(args, samples());
        return {r.code, r.out};
    }
};

} // namespace

TEST_F(ConsistCli, StatisticsSchemeAndUnusedConsistsOfTheSamples)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("pickup.png"));

    // The consist is named in lower case, while the file that is found is HB_Pickup.con; --png
    // with --zoom 6 writes a picture of it.
    ConsistCliResult r = runCli({QStringLiteral("consist"), QStringLiteral("--json"), QStringLiteral("--png"),
                          png, QStringLiteral("--zoom"), QStringLiteral("6"),
                          QStringLiteral("hb_pickup")});
    ASSERT_EQ(r.exitCode, 0);
    QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o.value(QStringLiteral("file")).toString(),
              QStringLiteral(VELNOR_SAMPLES_DIR "/TRAINS/CONSISTS/HB_Pickup.con"));
    EXPECT_TRUE(o.value(QStringLiteral("ok")).toBool());
    EXPECT_TRUE(o.value(QStringLiteral("missing")).isNull());
    // The scheme is compared with a UTF-16 literal.
    EXPECT_EQ(o.value(QStringLiteral("FSchema")).toString(), QString::fromUtf16(u"8°°"));
    EXPECT_NEAR(o.value(QStringLiteral("FMaxVelocity")).toDouble(), 64.372, 1e-9);
    EXPECT_EQ(o.value(QStringLiteral("FCount")).toArray(), (QJsonArray{1, 0, 2, 0}));
    const QJsonArray cars = o.value(QStringLiteral("WagonData")).toArray();
    ASSERT_EQ(cars.size(), 3);
    EXPECT_EQ(cars[0].toObject().value(QStringLiteral("Name")).toString(), QStringLiteral("hb_class4"));
    EXPECT_EQ(cars[2].toObject().value(QStringLiteral("ftype")).toInt(), int(ckCarriage));
    EXPECT_TRUE(cars[2].toObject().value(QStringLiteral("Flip")).toBool());
    QFile image(png);
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    // The file must start with the PNG signature.
    EXPECT_TRUE(image.read(8).startsWith("\x89PNG"));

    r = runCli({QStringLiteral("consist"), QStringLiteral("--json"), QStringLiteral("les_missing_stock")});
    // A consist naming stock that is absent exits 1 and reports the path of the first missing
    // file.
    EXPECT_EQ(r.exitCode, 1);
    o = QJsonDocument::fromJson(r.out).object();
    EXPECT_FALSE(o.value(QStringLiteral("ok")).toBool());
    EXPECT_TRUE(o.value(QStringLiteral("missing")).toString().endsWith(QLatin1String("TRAINSET/VL10/vl10.eng")));

    r = runCli({QStringLiteral("consist"), QStringLiteral("no_such_consist")});
    // An unknown consist name exits 2.
    EXPECT_EQ(r.exitCode, 2);

    r = runCli({QStringLiteral("unused-consists"), QStringLiteral("--json")});
    ASSERT_EQ(r.exitCode, 0);
    const QJsonArray unused = QJsonDocument::fromJson(r.out).object().value(QStringLiteral("unused")).toArray();
    // Exactly two sample consists are unused, in this order.
    ASSERT_EQ(unused.size(), 2);
    EXPECT_TRUE(unused[0].toString().endsWith(QLatin1String("/TRAINS/CONSISTS/hb_unused_fish.con")));
    EXPECT_TRUE(unused[1].toString().endsWith(QLatin1String("/TRAINS/CONSISTS/les_empty_run.con")));
}
