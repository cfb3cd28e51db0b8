// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli stock over a fresh seed database: the clipboard text as the
// window builds it, usage errors, and a failing column query.

#include "clitest.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using StockCli = CliDatabaseTest;

// The stock command run three ways: a successful copy with --missing and --columns, three usage
// errors, and a database whose column definition no longer matches a table.
TEST_F(StockCli, ClipboardTextUsageErrorsAndAFailingColumn)
{
    // Appended after each command's own arguments. They point every run at the fixture's settings
    // file, the sample installation and the seed database copy in dbFile, so nothing of the user's
    // configuration is read.
    const QStringList common{QStringLiteral("--ini"), cli.iniFile(), QStringLiteral("--msts"),
                             QStringLiteral(VELNOR_SAMPLES_DIR), QStringLiteral("--db"), dbFile};
    const QString activity =
        QStringLiteral(VELNOR_SAMPLES_DIR "/ROUTES/LESNAYA/ACTIVITIES/les_missing.act");

    CliResult r = cli.run(QStringList{QStringLiteral("stock"), QStringLiteral("--db-lang"),
                                      QStringLiteral("2"), QStringLiteral("--missing"),
                                      QStringLiteral("--columns"), QStringLiteral("3,1"), activity}
                          + common);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    const QString text = QString::fromUtf8(r.out);
    // Only the start of the locomotive section and one wagon line are compared, so other entries
    // can change without failing this test. Sections open with a title and a blank line, and every
    // line ends with CR LF.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Locomotives:\r\n\r\n[VL10]\\vl10 \u2014 VL10 electric "
                                               "locomotive\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Wagons:\r\n\r\n[FREIGHT_RU]\\platforma \u2014 Flat car\r\n")))
        << text.toStdString();

    // Each of these must exit 2: an unknown --form value, a --columns value the command refuses,
    // and no arguments of its own at all.
    for (const QStringList &usage :
         {QStringList{QStringLiteral("--form"), QStringLiteral("table")},
          QStringList{QStringLiteral("--columns"), QStringLiteral("99")}, QStringList{}}) {
        // The activity is added only for the option cases, so the empty case runs stock with no
        // activity file.
        r = cli.run(QStringList{QStringLiteral("stock")} + usage
                    + (usage.isEmpty() ? QStringList{} : QStringList{activity}) + common);
        EXPECT_EQ(r.code, 2) << usage.join(u' ').toStdString();
    }

    // A broken column definition: exit 1, the partial text still printed.
    {
        // A named connection keeps it apart from any default connection. It is removed only after
        // this scope ends because Qt expects no QSqlDatabase object to still use a connection when
        // it is removed.
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit"));
        sql.setDatabaseName(dbFile);
        ASSERT_TRUE(sql.open());
        QSqlQuery q(sql);
        // Row FID 1 now names something that does not exist in FFROM, so the query built from that
        // row fails when stock reads it.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE SYS_TSLIST SET FFROM = 'NO_SUCH' WHERE FID = 1")));
        sql.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("edit"));
    r = cli.run(QStringList{QStringLiteral("stock"), QStringLiteral("--db-lang"), QStringLiteral("2"),
                            activity} + common);
    EXPECT_EQ(r.code, 1);
    // The output stops right after the locomotive title and its blank line, so the failure is
    // reported once the broken section is reached, not before anything is printed.
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("Locomotives:\r\n\r\n"));
    EXPECT_FALSE(r.err.isEmpty());
}
