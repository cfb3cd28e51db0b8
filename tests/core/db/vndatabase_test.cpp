// SPDX-License-Identifier: GPL-3.0-or-later
// The rolling-stock database: every query against the seed rows of
// data/vndb.sql, the assembled column query and the timing log.

#include "core/platform/debuglog.h"
#include "core/config/appconfigurator.h"
#include "core/db/trainsetnamelookup.h"
#include "core/db/vndatabase.h"
#include "text/textcodec.h"
#include "support/seeddatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using VNDatabaseTest = SeedDatabaseTest;

// Checks the rolling-stock database queries against the fixture's seeded db, dir and dbFile: ids
// and names per language, the language and heading lists, reading and saving the column list, the
// SQL built for one column, error handling, and the timing log. The column helper builds a
// TDBTSStruct from its five query parts. That lets a test hand GetTrainsetColumn or
// TrainsetColumnSQL a definition without touching the saved column list. Tests that change
// AppConfig.ActiveLanguage or the log file name set them back before they end, because both live
// outside the fixture.
TDBTSStruct column(const QString &from, const QString &select, const QString &where = {},
                   const QString &orderBy = {}, const QString &join = {})
{
    TDBTSStruct c;
    c.FFrom = from;
    c.FSelect = select;
    c.FWhere = where;
    c.FOrderBy = orderBy;
    c.FJoin = join;
    return c;
}

} // namespace

TEST_F(VNDatabaseTest, NamesAndIdsOfRollingStockFiles)
{
    // Each row gives a file name, its expected id, and its names in language 1 (Russian) and
    // language 2 (English). An id of -1 with empty names means the file is not found. The last row
    // expects a name wrapped in apostrophes to find the same row as the bare name.
    const struct
    {
        const char16_t *file;
        int id;
        const char16_t *ru;
        const char16_t *en;
    } cases[] = {
        {u"GP38", 101, u"Тепловоз EMD GP38", u"EMD GP38 diesel locomotive"},
        {u"VL80S_A", 110, u"Электровоз ВЛ80С, секция А", u"VL80S electric locomotive, section A"},
        {u"hopper", 202, u"Хоппер", u"Hopper car"},
        {u"platforma", 204, u"Платформа", u"Flat car"},
        {u"old_wagon", -1, u"", u""},
        // Apostrophes are quoted, not run: a name that is not there.
        {u"x' OR '1'='1", -1, u"", u""},
        {u"'GP38'", 101, u"Тепловоз EMD GP38", u"EMD GP38 diesel locomotive"},
    };
    for (const auto &c : cases) {
        const QString file = QString::fromUtf16(c.file);
        // Streaming the file name labels a failing row, since the loop otherwise reports every
        // failure the same way.
        EXPECT_EQ(db.GetTrainsetID(file), c.id) << file.toStdString();
        EXPECT_EQ(db.GetTrainsetName(file, 1), QString::fromUtf16(c.ru)) << file.toStdString();
        EXPECT_EQ(db.GetTrainsetName(file, 2), QString::fromUtf16(c.en)) << file.toStdString();
    }
    // Language code 3 has no names in the seed rows, so even a known file gives an empty string.
    EXPECT_EQ(db.GetTrainsetName(QStringLiteral("GP38"), 3), QString());
}

// What the walker is given: the name in the language active at each call,
// empty (never an exception) for an unknown file or a failing database.
TEST_F(VNDatabaseTest, DisplayNameLookupOfTheWalker)
{
    // The lookup reads AppConfig.ActiveLanguage at each call, so the global is saved here and
    // restored at the end.
    const int saved = AppConfig.ActiveLanguage;
    // The lookup is built once, before any language is set; the two results below differ only
    // because the language changes between calls.
    const auto lookup = trainsetNameLookup(&db);
    AppConfig.ActiveLanguage = 2;
    EXPECT_EQ(lookup(QStringLiteral("GP38")), QStringLiteral("EMD GP38 diesel locomotive"));
    AppConfig.ActiveLanguage = 1;
    EXPECT_EQ(lookup(QStringLiteral("GP38")), QString::fromUtf16(u"Тепловоз EMD GP38"));
    EXPECT_EQ(lookup(QStringLiteral("old_wagon")), QString());
    // This database was never connected. Elsewhere GetTrainsetID throws on such a database, but
    // the lookup must swallow that and return empty.
    TVNDatabase notConnected;
    EXPECT_EQ(trainsetNameLookup(&notConnected)(QStringLiteral("GP38")), QString());
    AppConfig.ActiveLanguage = saved;
}

TEST_F(VNDatabaseTest, EveryEngineAndWagonOfTheSampleInstallationHasNames)
{
    QStringList files;
    // Walks the sample installation recursively for engine and wagon files; completeBaseName drops
    // only the last suffix, giving the name stored in the database.
    QDirIterator it(QStringLiteral(VELNOR_SAMPLES_DIR "/TRAINS/TRAINSET"), {QStringLiteral("*.eng"), QStringLiteral("*.wag")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QFileInfo(it.next()).completeBaseName());
    // A floor of 15 files keeps a missing or moved samples folder from letting the loop below pass
    // with nothing checked.
    ASSERT_GE(files.size(), 15);
    for (const QString &f : std::as_const(files)) {
        if (f == QLatin1String("old_wagon"))
            continue; // broken on purpose
        EXPECT_FALSE(db.GetTrainsetName(f, 1).isEmpty()) << f.toStdString();
        EXPECT_FALSE(db.GetTrainsetName(f, 2).isEmpty()) << f.toStdString();
    }
}

TEST_F(VNDatabaseTest, LanguagesHeadingsAndColumns)
{
    TDBLangList langs;
    db.GetLanguages(langs);
    ASSERT_EQ(langs.size(), 2);
    EXPECT_EQ(langs[0].FId, 1);
    EXPECT_EQ(langs[0].FLang, QStringLiteral("RUSSIAN"));
    EXPECT_EQ(langs[1].FId, 2);
    EXPECT_EQ(langs[1].FLang, QStringLiteral("ENGLISH"));

    // The first argument is the language and the second the list, 1 for locomotives and 2 for
    // wagons.
    EXPECT_EQ(db.GetListCaption(1, 1), QStringLiteral("Локомотивы:"));
    EXPECT_EQ(db.GetListCaption(1, 2), QStringLiteral("Вагоны:"));
    EXPECT_EQ(db.GetListCaption(2, 1), QStringLiteral("Locomotives:"));
    EXPECT_EQ(db.GetListCaption(2, 2), QStringLiteral("Wagons:"));
    EXPECT_EQ(db.GetListCaption(3, 1), QString());

    TDBColumnList cols;
    db.GetColumnList(cols);
    ASSERT_GE(cols.size(), 4);
    // Strictly rising FOrder means the list comes back sorted by order and no two columns share
    // one.
    for (qsizetype i = 1; i < cols.size(); ++i)
        EXPECT_LT(cols[i - 1].FOrder, cols[i].FOrder);
    // The FIs_VN column holds a path template, not SQL, so the loop below skips it rather than run
    // it as a query.
    const auto vn = std::find_if(cols.begin(), cols.end(), [](const TDBTSStruct &c) { return c.FIs_VN; });
    ASSERT_NE(vn, cols.end());
    EXPECT_EQ(vn->FSelect, QStringLiteral("%dir%\\%file%"));
    EXPECT_TRUE(std::any_of(cols.begin(), cols.end(), [](const TDBTSStruct &c) { return !c.FAux.isEmpty(); }));

    // Every column that runs a query runs on the seed rows.
    for (const TDBTSStruct &c : std::as_const(cols)) {
        if (c.FIs_VN)
            continue;
        QStringList lines;
        // Trainset 102 in English; a column whose SQL does not fit the seed schema would throw
        // EDBError here.
        EXPECT_NO_THROW(db.GetTrainsetColumn(102, c, 2, lines)) << c.FDescr.toStdString();
    }
}

TEST_F(VNDatabaseTest, SavedColumnOrderAndChoiceAreReadBack)
{
    TDBColumnList cols;
    db.GetColumnList(cols);
    ASSERT_GE(cols.size(), 2);
    // Swap the first two, as the options window does, and flip their choice.
    std::swap(cols[0], cols[1]);
    // With orders 1 and 2, the swap leaves cols[0] as the old second with order 2 and cols[1] as
    // the old first with order 1. The two steps turn these into 1 and 2, so each now carries the
    // other's old place.
    ++cols[1].FOrder;
    --cols[0].FOrder;
    cols[0].FIs_slct = !cols[0].FIs_slct;
    const int firstId = cols[0].FId;
    const bool firstChosen = cols[0].FIs_slct;
    db.SaveColumnList(cols);

    TDBColumnList again;
    db.GetColumnList(again);
    ASSERT_EQ(again.size(), cols.size());
    // Reading back in FOrder order puts the former second column first, with its flipped choice
    // stored.
    EXPECT_EQ(again[0].FId, firstId);
    EXPECT_EQ(again[0].FIs_slct, firstChosen);
    EXPECT_EQ(again[1].FId, cols[1].FId);
}

TEST_F(VNDatabaseTest, AFailedSaveKeepsNothing)
{
    TDBColumnList cols;
    db.GetColumnList(cols);
    ASSERT_GE(cols.size(), 2);
    const TDBColumnList before = cols;
    // The trigger aborts only the update of the second column's row, so the save fails after the
    // first row has already been written inside it.
    db.ExecQuery(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON SYS_TSLIST WHEN NEW.FID = %1 "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(cols[1].FId));
    // Moving both orders by 100 makes any part of the failed save that was kept show up as a
    // changed order.
    cols[0].FOrder += 100;
    cols[1].FOrder += 100;
    EXPECT_THROW(db.SaveColumnList(cols), EDBError);

    TDBColumnList again;
    db.GetColumnList(again);
    ASSERT_EQ(again.size(), before.size());
    // Comparing every row, including the first, shows the whole save was rolled back, not just the
    // failing row.
    for (qsizetype i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].FId, before[i].FId);
        EXPECT_EQ(again[i].FOrder, before[i].FOrder);
    }
}

TEST_F(VNDatabaseTest, ColumnQueryAssembly)
{
    // The expected SQL for COM_NAMES.FNAME of trainset 101 in language 2. The join chain is fixed,
    // and the select is the FFrom table, a dot and FSelect. WHERE 1 = 1 lets every filter be
    // appended as " AND …", and the outer SELECT DISTINCT drops duplicate rows the joins can
    // produce.
    const QString base = QStringLiteral(
        " SELECT DISTINCT *  FROM (  SELECT COM_NAMES.FNAME FROM ((((((COM_TRAINSET "
        " LEFT JOIN COM_FILES ON COM_TRAINSET.FID = COM_FILES.FTS_ID) "
        " LEFT JOIN COM_LINKS ON COM_TRAINSET.FID = COM_LINKS.FTS_ID) "
        " LEFT JOIN COM_SITES ON COM_LINKS.FSITE_ID = COM_SITES.FID) "
        " LEFT JOIN COM_NAMES ON COM_TRAINSET.FID = COM_NAMES.FTS_ID) "
        " LEFT JOIN COM_LANG ON COM_NAMES.FLANG_ID = COM_LANG.FID) "
        " LEFT JOIN COM_TS_TYPE ON COM_TRAINSET.FTYPE_ID = COM_TS_TYPE.FID) "
        " WHERE 1 = 1  AND COM_LANG.FCOD = 2 AND COM_TRAINSET.FID = 101");
    // Blank parts add nothing.
    EXPECT_EQ(TVNDatabase::TrainsetColumnSQL(101, column(QStringLiteral("COM_NAMES"), QStringLiteral("FNAME"), QStringLiteral("  "), QStringLiteral(" ")), 2),
              base + QStringLiteral(" ) "));
    // A where part is appended as " AND X = 1" and an order part as " ORDER BY FNAME", both inside
    // the closing parenthesis.
    EXPECT_EQ(TVNDatabase::TrainsetColumnSQL(101, column(QStringLiteral("COM_NAMES"), QStringLiteral("FNAME"), QStringLiteral("X = 1"), QStringLiteral("FNAME")), 2),
              base + QStringLiteral(" AND X = 1 ORDER BY FNAME ) "));

    // The list starts with a line already in it, to show GetTrainsetColumn appends to its output
    // rather than clearing it.
    QStringList lines{QStringLiteral("kept")};
    db.GetTrainsetColumn(101, column(QStringLiteral("COM_NAMES"), QStringLiteral("FNAME")), 2, lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("kept"), QStringLiteral("EMD GP38 diesel locomotive")}));

    // Two fields per row, one line per row, values joined by "; ".
    lines.clear();
    // ORDER BY 1 sorts by the first selected field, which fixes the order of the two site rows
    // expected next.
    db.GetTrainsetColumn(102, column(QStringLiteral("COM_SITES"), QStringLiteral("FNAME, COM_FILES.FFILE"), {}, QStringLiteral("1")), 1, lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Microsoft Train Simulator; Dash9"), QStringLiteral("TrainSim.com; Dash9")}));

    // A known file whose column finds no row gives no line.
    lines.clear();
    // GP38 has site rows, but the filter drops those with an empty URL, leaving no row and so no
    // line.
    db.GetTrainsetColumn(101, column(QStringLiteral("COM_SITES"), QStringLiteral("FURL"), QStringLiteral("COM_SITES.FURL <> ''")), 1, lines);
    EXPECT_TRUE(lines.isEmpty());

    // A broken definition is an error of the operation, not a crash.
    EXPECT_THROW(db.GetTrainsetColumn(101, column(QStringLiteral("NOPE"), QStringLiteral("X")), 1, lines), EDBError);
}

TEST_F(VNDatabaseTest, FailuresThrowAndCreateNothing)
{
    EXPECT_THROW(db.SelectQuery(QStringLiteral("SELECT * FROM NO_SUCH_TABLE")), EDBError);
    EXPECT_THROW(db.ExecQuery(QStringLiteral("UPDATE NO_SUCH_TABLE SET A = 1")), EDBError);
    // A failed query throws EDBError but leaves the connection open for the next query.
    EXPECT_EQ(db.GetTrainsetID(QStringLiteral("GP38")), 101); // still usable afterwards

    TVNDatabase other;
    // The folder "missing" does not exist. Connecting must fail without creating the file or
    // leaving the object connected, and queries on it then throw.
    const QString missing = dir.filePath(QStringLiteral("missing/VNDB.db"));
    EXPECT_THROW(other.ConnectDatabase(missing), EDBError);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(other.isConnected());
    EXPECT_THROW(other.GetTrainsetID(QStringLiteral("GP38")), EDBError);
}

TEST_F(VNDatabaseTest, TimingLogOnlyWithDiagnostics)
{
    const QString log = dir.filePath(QStringLiteral("Debug/run.log"));
    // The log file's folder is created first so the only reason for a missing log below is that
    // nothing was written.
    QDir().mkpath(dir.filePath(QStringLiteral("Debug")));
    SetLogFileName(log);

    // Off: no timer, no lines, no totals.
    db.GetTrainsetID(QStringLiteral("GP38"));
    db.ExecQuery(QStringLiteral(" UPDATE SYS_TSLIST  SET  FORDER = 1, FIS_SLCT = TRUE WHERE FID = 1"));
    EXPECT_FALSE(QFileInfo::exists(log));
    // With diagnostics off, the totals stay at zero as well as the log staying absent.
    EXPECT_EQ(db.diagnosticTotals().selectCount, 0);

    TVNDatabase timed;
    // Diagnostics are turned on before connecting, so the connect itself is timed; the first two
    // log lines come from it.
    timed.setDiagnostics(true);
    timed.ConnectDatabase(dbFile);
    EXPECT_EQ(timed.GetTrainsetID(QStringLiteral("GP38")), 101); // counting rows keeps the result
    EXPECT_EQ(timed.GetTrainsetID(QStringLiteral("nothing")), -1);
    // ExecQuery returns the number of rows changed, here the one row with FID 1.
    EXPECT_EQ(timed.ExecQuery(QStringLiteral(" UPDATE SYS_TSLIST  SET  FORDER = 1, FIS_SLCT = TRUE WHERE FID = 1")), 1);
    // Clearing the log name stops logging before the file is read.
    SetLogFileName(QString());

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = DecodeAnsi(f.readAll());
    // Lines are split on "\r\n", the ending the log writes.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Two connect lines, then four per query: its SQL, a count-and-time line, and two empty lines.
    // Three queries give 2 + 3 × 4 = 14, and put the second select's count at lines[7] and the
    // update's at lines[11].
    ASSERT_GE(lines.size(), 14) << text.toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" — VN_connect: start"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" — VN_connect: end; время: "))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral(" SELECT FTS_ID  FROM COM_FILES  WHERE 1 = 1  AND FFILE = 'GP38'"));
    EXPECT_TRUE(lines[3].contains(QStringLiteral(" — строк выбрано: 1; время: "))) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(" ms")));
    EXPECT_TRUE(lines[4].isEmpty() && lines[5].isEmpty()); // the "\r\n" line
    EXPECT_TRUE(lines[7].contains(QStringLiteral(" — строк выбрано: 0; "))) << lines[7].toStdString();
    EXPECT_TRUE(lines[11].contains(QStringLiteral(" — строк изменено: 1; "))) << lines[11].toStdString();

    const TDBDiagnostics &t = timed.diagnosticTotals();
    EXPECT_EQ(t.selectCount, 2);
    EXPECT_EQ(t.execCount, 1);
    EXPECT_EQ(t.otherCount, 1);
    // Only a lower bound is checked, since the elapsed time depends on the machine.
    EXPECT_GE(t.selectMs, 0.0);
}
