// SPDX-License-Identifier: GPL-3.0-or-later
// The required-rolling-stock list on the seed database: the three forms,
// templates, files the database does not know, a column without rows, a
// failing column definition, the file lists and the cross query they give,
// and velnor-cli stock over the sample activity.

#include "activity/walk/actwalker.h"
#include "core/db/vndatabase.h"
#include "operations/stocklist/stocklistbuilder.h"
#include "support/seeddatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace {

const QString CrLf = QStringLiteral("\r\n");

class StockListTest : public SeedDatabaseTest
{
protected:
    void SetUp() override
    {
        SeedDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        db.GetColumnList(all);
        // tep70 and pv_kupe are present, vl10 and platforma missing (both
        // known to the database), "mystery" is unknown; pv_kupe comes twice.
        add(etEng, QStringLiteral("tep70"), QStringLiteral("TEP70"), true);
        add(etConsist, QStringLiteral("les_missing_stock"), QString(), true);
        add(etEng, QStringLiteral("vl10"), QStringLiteral("VL10"), false);
        add(etWag, QStringLiteral("pv_kupe"), QStringLiteral("PASS_RU"), true);
        add(etEng, QStringLiteral("mystery"), QStringLiteral("X"), false);
        add(etWag, QStringLiteral("platforma"), QStringLiteral("FREIGHT_RU"), false);
        add(etWag, QStringLiteral("pv_kupe"), QStringLiteral("PASS_RU"), true);
    }

    void add(TElementType kind, const QString &name, const QString &dir, bool exists)
    {
        TElementInfo &el = store.emplace_back();
        el.ElType = kind;
        el.Name = name;
        el.FileDir = dir;
        el.Exists = exists;
        elements.append(&el);
    }

    // The seed columns with these ids, in this order, all included.
    TDBColumnList columns(std::initializer_list<int> ids) const
    {
        TDBColumnList chosen;
        for (int id : ids)
            for (const TDBTSStruct &c : all)
                if (c.FId == id) {
                    chosen.append(c);
                    chosen.last().FIs_slct = true;
                }
        return chosen;
    }

    TStockListResult build(const TDBColumnList &cols, TStockListForm form, bool onlyMissing = false)
    {
        return BuildStockList(db, elements, cols, {2, onlyMissing, form});
    }

    TDBColumnList all;
    std::deque<TElementInfo> store;
    QList<TElementInfo *> elements;
};

// Columns of the seed: 1 name (fallback %file%), 3 the %dir%\%file% template,
// 5 the site's address (no row for the sample installation's site).
TEST_F(StockListTest, LineFormSortsDropsDuplicatesAndFallsBack)
{
    const TStockListResult r = build(columns({1, 3, 5}), TStockListForm::Line);
    EXPECT_FALSE(r.failed) << r.error.toStdString();
    const QString dash = QStringLiteral(" \u2014 ");
    const QString expected =
        QStringLiteral("Locomotives:") + CrLf + CrLf
        // unknown: the name's fallback and the template; no address at all
        + QStringLiteral("mystery") + dash + QStringLiteral("[X]\\mystery") + CrLf
        // known without an address row: an empty last value
        + QStringLiteral("TEP70 passenger diesel locomotive") + dash + QStringLiteral("[TEP70]\\tep70")
        + dash + CrLf
        + QStringLiteral("VL10 electric locomotive") + dash + QStringLiteral("[VL10]\\vl10") + dash
        + QStringLiteral("https://example.org/trainset/") + CrLf + CrLf + CrLf + CrLf
        + QStringLiteral("Wagons:") + CrLf + CrLf
        + QStringLiteral("Compartment coach") + dash + QStringLiteral("[PASS_RU]\\pv_kupe") + dash + CrLf
        + QStringLiteral("Flat car") + dash + QStringLiteral("[FREIGHT_RU]\\platforma") + dash
        + QStringLiteral("https://example.org/trainset/") + CrLf;
    EXPECT_EQ(r.text, expected);
}

TEST_F(StockListTest, ListFormKeepsTitlesOfEmptyValues)
{
    const TStockListResult r = build(columns({3, 1, 5}), TStockListForm::List);
    EXPECT_FALSE(r.failed) << r.error.toStdString();
    EXPECT_TRUE(r.text.contains(QStringLiteral("Папка\\файл / Folder\\file: [TEP70]\\tep70\r\n"
                                               "Название / Name: TEP70 passenger diesel locomotive\r\n"
                                               "Адрес / Address: \r\n\r\n")))
        << r.text.toStdString();
    // The unknown file has no address line at all.
    EXPECT_TRUE(r.text.contains(QStringLiteral("Название / Name: mystery\r\n\r\n")))
        << r.text.toStdString();
    EXPECT_EQ(r.text.count(QStringLiteral("pv_kupe")), 1);
}

TEST_F(StockListTest, QueryFormOneCrossQueryPerSection)
{
    const TStockListResult r = build(columns({1}), TStockListForm::Query, true);
    EXPECT_FALSE(r.failed) << r.error.toStdString();
    const QStringList lines = r.text.split(CrLf);
    ASSERT_GE(lines.size(), 9) << r.text.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("Locomotives:"));
    EXPECT_TRUE(lines.at(2).contains(QStringLiteral("[Код языка] = 2 AND [Файл] IN ('vl10', 'mystery')")))
        << lines.at(2).toStdString();
    EXPECT_EQ(lines.at(6), QStringLiteral("Wagons:"));
    EXPECT_TRUE(lines.at(8).contains(QStringLiteral("IN ('platforma')"))) << lines.at(8).toStdString();
    // The text is for the user to run: it runs.
    QSqlQuery &q = db.SelectQuery(lines.at(2));
    int rows = 0;
    while (q.next())
        ++rows;
    EXPECT_EQ(rows, 1); // vl10; mystery is unknown
}

TEST_F(StockListTest, OnlyMissingWithEverythingPresentGivesTheHeadings)
{
    elements.clear();
    add(etEng, QStringLiteral("tep70"), QStringLiteral("TEP70"), true);
    add(etWag, QStringLiteral("pv_kupe"), QStringLiteral("PASS_RU"), true);
    const TStockListResult r = build(columns({1, 2}), TStockListForm::Line, true);
    EXPECT_EQ(r.text, QStringLiteral("Locomotives:\r\n\r\nWagons:\r\n\r\n"));
}

TEST_F(StockListTest, TemplatesIgnoreCaseAndTheDatabase)
{
    TDBTSStruct vn;
    vn.FIs_VN = true;
    vn.FIs_slct = true;
    vn.FSelect = QStringLiteral("%DIR%\\%File%; %dir%");
    vn.FFrom = QStringLiteral("NO_SUCH_TABLE"); // never queried
    const TStockListResult r = build({vn}, TStockListForm::Line);
    EXPECT_FALSE(r.failed) << r.error.toStdString();
    EXPECT_TRUE(r.text.contains(QStringLiteral("[TEP70]\\tep70; [TEP70]\r\n"))) << r.text.toStdString();
}

TEST_F(StockListTest, AFailingColumnKeepsTheTextBuiltSoFar)
{
    TDBTSStruct bad = columns({1}).first();
    bad.FFrom = QStringLiteral("NO_SUCH_TABLE");
    // Only wagons: the locomotives' section is complete before the failure.
    elements.removeIf([](const TElementInfo *el) { return el->ElType == etEng; });
    const TStockListResult r = build(TDBColumnList{bad}, TStockListForm::Line);
    EXPECT_TRUE(r.failed);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.text, QStringLiteral("Locomotives:\r\n\r\nWagons:\r\n\r\n"));
}

TEST(Values, FileListCommaTexts)
{
    TPSFileList list;
    EXPECT_EQ(list.GetCommaText(), QString());
    EXPECT_EQ(list.GetQuotedCommaText(u'\''), QString());
    list.append({QStringLiteral("a"), QStringLiteral("D1"), 1});
    list.append({QStringLiteral("b'c"), QStringLiteral("D2"), -1});
    EXPECT_EQ(list.GetCommaText(), QStringLiteral("a, b'c"));
    EXPECT_EQ(list.GetQuotedCommaText(u'\''), QStringLiteral("'a', 'b''c'"));
    EXPECT_EQ(list.GetQuotedCommaText(u'"'), QStringLiteral("\"a\", \"b'c\""));
}

TEST_F(SeedDatabaseTest, CrossQueryTextRunsOnTheView)
{
    TPSFileList files;
    files.append({QStringLiteral("GP38"), QStringLiteral("GP38"), 101});
    files.append({QStringLiteral("o'neil"), QStringLiteral("X"), -1});
    const QString sql = MakeCrossQuery(files, 2);
    EXPECT_EQ(sql, QStringLiteral(" SELECT *  FROM _x_cross  WHERE [Код языка] = 2 AND [Файл] IN ('GP38', 'o''neil') "));

    QSqlQuery &q = db.SelectQuery(sql);
    int rows = 0;
    while (q.next()) {
        ++rows;
        EXPECT_EQ(q.record().value(QStringLiteral("Файл")).toString(), QStringLiteral("GP38"));
        EXPECT_EQ(q.record().value(QStringLiteral("Название")).toString(), QStringLiteral("EMD GP38 diesel locomotive"));
    }
    EXPECT_EQ(rows, 1);
}

} // namespace
