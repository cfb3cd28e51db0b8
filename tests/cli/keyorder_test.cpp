// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON of check and consist lists its keys in the order the README
// documents (QJsonObject would sort them), at every level a script reads.

#include "clitest.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The keys of the objects at `indent` blanks, in the order printed, each
// distinct key once.
QStringList keysAt(const QByteArray &json, int indent)
{
    QStringList keys;
    const QRegularExpression key(QStringLiteral("^ {%1}\"([^\"]+)\": ").arg(indent));
    for (const QByteArray &line : json.split('\n')) {
        const QRegularExpressionMatch m = key.match(QString::fromUtf8(line));
        if (m.hasMatch() && !keys.contains(m.captured(1)))
            keys.append(m.captured(1));
    }
    return keys;
}

} // namespace

using CliJson = CliTest;

TEST_F(CliJson, KeysInTheDocumentedOrder)
{
    const QStringList common{QStringLiteral("--json"), QStringLiteral("--ini"), cli.iniFile(),
                             QStringLiteral("--msts"), QStringLiteral(VELNOR_SAMPLES_DIR)};

    CliResult r = cli.run(QStringList{QStringLiteral("check"),
                                      QStringLiteral(VELNOR_SAMPLES_DIR
                                                     "/ROUTES/LESNAYA/ACTIVITIES/les_complete.act")} +
                          common);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(keysAt(r.out, 4).join(u' '),
              QStringLiteral("activity route total missing elements stat tree"));
    // Elements (in a list, 12 blanks) and the tree's nodes share that depth;
    // stat's fields are at 8.
    EXPECT_EQ(keysAt(r.out, 12).join(u' '),
              QStringLiteral("kind name file dir exists text static children"));
    EXPECT_EQ(keysAt(r.out, 8).join(u' '),
              QStringLiteral("aConsists aEngines aWagons PlayerLoco StartTime Length PunktA PunktB "
                             "Difficulty Season Weather ActDispName Description Briefing StartSpeed "
                             "SpeedEdi HasLoco RouteName RouteNameAPK RouteID TitName TrafFile "
                             "PlayerConsist PlayerService"));

    r = cli.run(QStringList{QStringLiteral("consist"), QStringLiteral("hb_mixed")} + common);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(keysAt(r.out, 4).join(u' '),
              QStringLiteral("file ok missing FLength FWeight FCount FAxes FSchema FDurability "
                             "FMaxVelocity FMaxAcceleration WagonData"));
    EXPECT_EQ(keysAt(r.out, 12).join(u' '),
              QStringLiteral("Name ftype Len Width Height Weight Axes Flip"));
}
