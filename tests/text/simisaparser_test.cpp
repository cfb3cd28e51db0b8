// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/simisaparser.h"
#include "text/parseerrorcollector.h"
#include "text/regularfile.h"
#include "text/textcodec.h"

#include "textfixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace textfixtures;

namespace {

// One row of the parse table. Line and col are checked only on failure, and paths only on success.
struct ParseCase
{
    const char *name;
    const char *text; // "|" is CR LF; "@" at the start stands for the header line
    TSIMISAParseStatus status;
    int line;
    int col;
    const char *paths; // expected node paths, "\n" after each; only for success
};

// Google Test finds this overload by argument-dependent lookup and prints just the case name in
// failure messages, instead of a byte dump of the whole struct.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

// The row's notation is expanded by lines(). A leading '@' is then replaced by header(), and
// withHeader is set so the caller turns the signature check on. For example, "@|A ( 1 )|" becomes
// header(), CR LF, "A ( 1 )", CR LF.
QString caseText(const ParseCase &c, bool *withHeader)
{
    QString text = lines(c.text);
    *withHeader = text.startsWith(u'@');
    if (*withHeader)
        text = header() + text.mid(1);
    return text;
}

const ParseCase kCases[] = {
    {"block with values and sub-block", "Tr_Activity ( Serial ( 1 ) Name ( \"x y\" ) )|",
     psSuccessful, 0, 0,
     "/Tr_Activity\n/Tr_Activity/Serial\n/Tr_Activity/Serial/1\n/Tr_Activity/Name\n"
     "/Tr_Activity/Name/\"x y\"\n"},
    {"header kept apart", "@|A ( 1 )|", psSuccessful, 0, 0, "/A\n/A/1\n"},
    {"name glued to its parenthesis", "A(B(1)C(2))", psSuccessful, 0, 0,
     "/A\n/A/B\n/A/B/1\n/A/C\n/A/C/2\n"},
    {"blanks between parentheses give one empty value", "A ( )", psSuccessful, 0, 0,
     "/A\n/A/\n"},
    {"empty parentheses give no value", "A()", psSuccessful, 0, 0, "/A\n"},
    {"line breaks between parentheses", "A (| |)", psSuccessful, 0, 0, "/A\n/A/\n"},
    {"top-level values become roots", "Wagon ( 1 ) Engine ( 2 ) 3", psSuccessful, 0, 0,
     "/Wagon\n/Wagon/1\n/Engine\n/Engine/2\n/3\n"},
    {"quotes keep blanks, parentheses and escapes",
     "N ( \"(a) b\" \"q\\\"r s\" \"t\\\\\" u )", psSuccessful, 0, 0,
     "/N\n/N/\"(a) b\"\n/N/\"q\\\"r s\"\n/N/\"t\\\\\"\n/N/u\n"},
    {"raw comment block is one value", "comment ( a ( b ) c ) X ( 1 )", psSuccessful, 0, 0,
     "/comment\n/comment/a ( b ) c\n/X\n/X/1\n"},
    {"raw block names ignore case", "SKIP ( x  y ) _Skip ( ( ) ) _INFO ( z|w )", psSuccessful,
     0, 0, "/SKIP\n/SKIP/x  y\n/_Skip\n/_Skip/( )\n/_INFO\n/_INFO/z\nw\n"},
    {"raw block of blanks has one empty value", "comment ( )", psSuccessful, 0, 0,
     "/comment\n/comment/\n"},
    {"hash comment runs to the end of the line", "Wagon ( # note|)|", psSuccessful, 0, 0,
     "/Wagon\n/Wagon/# note\n"},
    {"hash comment ends at its block's parenthesis", "A ( B # note ) C ( 1 )", psSuccessful, 0,
     0, "/A\n/A/B\n/A/# note\n/C\n/C/1\n"},
    {"hash inside a token or first in the body is plain", "#a ( x#y )", psSuccessful, 0, 0,
     "/#a\n/#a/x#y\n"},
    {"glued string runs to the closing parenthesis",
     "D ( \"ab\"+|  \"cd\" ) E ( 1 )", psSuccessful, 0, 0,
     "/D\n/D/\"ab\"+\n  \"cd\"\n/E\n/E/1\n"},
    {"plus after a blank is a token", "D ( \"ab\" + \"cd\" )", psSuccessful, 0, 0,
     "/D\n/D/\"ab\"\n/D/+\n/D/\"cd\"\n"},
    {"value before a sub-block", "A ( 1 B ( 2 ) 3 )", psSuccessful, 0, 0,
     "/A\n/A/1\n/A/B\n/A/B/2\n/A/3\n"},

    {"blank text", " \t|  ", psEmptyData, 0, 0, ""},
    {"empty text", "", psEmptyData, 0, 0, ""},
    {"open blocks at the end count", "A ( B ( C )", psExtraLeftPar, 1, 0, ""},
    {"two open blocks", "A ( B ( C (", psExtraLeftPar, 3, 0, ""},
    {"raw content must balance", "_info ( a ( b )", psExtraLeftPar, 1, 0, ""},
    {"extra closing parenthesis", "A ( ) )", psExtraRightPar, 1, 7, ""},
    {"extra closing parenthesis on a later line", "A (|  B ( ) )|)", psExtraRightPar, 3, 1,
     ""},
    {"skipped blanks count for the column", "A (  |  ) )", psExtraRightPar, 2, 5, ""},
    {"header, empty line, error on line 3", "@||A ( ) )|", psExtraRightPar, 3, 7, ""},
    {"opening parenthesis without a name", "A ( ( B ) )", psMissingNode, 1, 5, ""},
    {"body starting with a parenthesis", "  |( A )", psMissingNode, 2, 1, ""},
    {"parenthesis after a closed block", "A ( B ( 1 ) ( 2 ) )", psMissingNode, 1, 13, ""},
    // A control character is no blank but trims away: the next block has no
    // name of its own, and a closed raw block must not lend it its name.
    {"nameless block after a raw block", "comment ( a ) \x01 ( ( )", psMissingNode, 1, 19, ""},
    {"nameless block takes the open block's name", "X ( \x01 ( b ) )", psSuccessful, 0, 0,
     "/X\n/X/b\n"},
};

class ParseTable : public ::testing::TestWithParam<ParseCase>
{
};

// Every case runs twice, building the tree and check-only. Both runs must give the same status and
// position.
TEST_P(ParseTable, StatusPositionAndTreeAgreeInBothModes)
{
    const ParseCase &c = GetParam();
    bool withHeader = false;
    const QString text = caseText(c, &withHeader);
    for (const bool build : {true, false}) {
        SCOPED_TRACE(build ? "full tree" : "check only");
        TSIMISAParseMetadata st;
        st.LineNo = -5;
        st.ColNo = -7;
        SIMISALoadOptions options;
        // Cases without '@' carry no signature, so the signature check is on only for cases with a
        // header.
        options.setFlag(SIMISALoadOption::CheckSignature, withHeader);
        options.setFlag(SIMISALoadOption::CheckOnly, !build);
        auto tree = ParseSIMISAText(text, st, options);
        EXPECT_EQ(SIMISAStatusName(st.Status), SIMISAStatusName(c.status));
        if (c.status == psSuccessful) {
            ASSERT_TRUE(tree);
            // A success leaves the position alone.
            EXPECT_EQ(st.LineNo, -5);
            EXPECT_EQ(st.ColNo, -7);
            // The tree's Data holds the header line, or nothing when the text had none.
            EXPECT_EQ(tree->Data(), withHeader ? header() : QString());
            if (build)
                EXPECT_EQ(paths(*tree), QString::fromUtf8(c.paths));
            else
                EXPECT_EQ(tree->Items()->Count(), 0);
        } else {
            // Any failure returns no tree, in both modes.
            EXPECT_FALSE(tree);
            EXPECT_EQ(st.LineNo, c.line);
            EXPECT_EQ(st.ColNo, c.col);
        }
    }
}

// Case names contain blanks, which Google Test does not accept in test names, so tests are named
// by index ("case0", "case1", ...). PrintTo supplies the readable name.
INSTANTIATE_TEST_SUITE_P(Parser, ParseTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ParseCase> &info) {
                             return "case" + std::to_string(info.index);
                         });

TEST(Parser, SignatureAndBinaryHeader)
{
    TSIMISAParseMetadata st;
    const QString body = QStringLiteral("\r\nA ( 1 )\r\n");
    // Without an options argument the signature is checked, so a text lacking it fails with
    // psSigNotFound.
    EXPECT_FALSE(ParseSIMISAText(QStringLiteral("JINX0a0t") + body, st));
    EXPECT_EQ(st.Status, psSigNotFound);
    // Passing empty options turns the signature check off, so the same body without a header
    // parses.
    EXPECT_TRUE(ParseSIMISAText(QStringLiteral("A ( 1 )\r\n"), st, {}));
    EXPECT_EQ(st.Status, psSuccessful);

    // This header is refused as psBinaryFile rather than parsed as text.
    EXPECT_FALSE(ParseSIMISAText(QStringLiteral("SIMISA@@@@@@@@@@JINX0d1b______") + body, st));
    EXPECT_EQ(st.Status, psBinaryFile);

    // The signature anywhere will do; the first 30 characters are the header.
    const QString late = QStringLiteral("123456789012345678901234567890") + body +
                         QStringLiteral("B ( \"SIMISA@@@@@@@@@@JINX\" )");
    auto tree = ParseSIMISAText(late, st);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Data(), QStringLiteral("123456789012345678901234567890"));
    // The value holding the signature stays an ordinary value of B.
    EXPECT_EQ(paths(*tree), QStringLiteral("/A\n/A/1\n/B\n/B/\"SIMISA@@@@@@@@@@JINX\"\n"));
}

// Node texts share storage the tree keeps; what callers take from them must
// behave like any string of their own, during and after the tree's life.
TEST(Parser, NodeTextsOutliveTheTreeAndStayApart)
{
    TSIMISAParseMetadata st;
    // Enough values to fill several pieces of the texts' storage, and one
    // value larger than any piece.
    QString text = QStringLiteral("A ( ");
    // This builds 3000 short values v0 to v2999, then big, then "last", so A has 3002 children.
    // Index 3000 is big and index 3001 is "last".
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("v%1 ").arg(i);
    const QString big(20000, u'x');
    text += big + QStringLiteral(" last )");
    auto tree = ParseSIMISAText(text, st, {});
    ASSERT_TRUE(tree);
    TrmTreeNonViewNode *a = tree->Items()->GetFirstNode();
    ASSERT_EQ(a->Count(), 3002);
    QString first = a->ChildText(0);
    const QString second = a->ChildText(1);
    const QString large = a->ChildText(3000);
    const QString last = a->GetLastChild()->Text();
    // Each text ends where a C string would, not in the next one.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(a->Child(2)->Text().utf16())), QStringLiteral("v2"));
    // Changing a copy leaves the node and its neighbours alone.
    first += QStringLiteral("-changed");
    first.replace(0, 1, u'w');
    EXPECT_EQ(a->ChildText(0), QStringLiteral("v0"));
    EXPECT_EQ(a->ChildText(1), QStringLiteral("v1"));
    // Renaming gives the node a text of its own.
    a->Child(1)->SetText(QStringLiteral("renamed"));
    EXPECT_EQ(a->ChildText(1), QStringLiteral("renamed"));
    EXPECT_EQ(a->ChildText(2), QStringLiteral("v2"));
    // Destroying the tree frees the storage it kept; the copies taken above must still read the
    // same afterwards.
    tree.reset();
    EXPECT_EQ(first, QStringLiteral("w0-changed"));
    EXPECT_EQ(second, QStringLiteral("v1"));
    EXPECT_EQ(large, big);
    // A copy that outlived the tree grows without touching the others.
    QString grown = second;
    grown += QStringLiteral("+more text");
    EXPECT_EQ(grown, QStringLiteral("v1+more text"));
    EXPECT_EQ(second, QStringLiteral("v1"));
    EXPECT_EQ(last, QStringLiteral("last"));
}

TEST(Parser, NestingLimit)
{
    // Each call gives depth levels of "a(", then "x", then depth closing parentheses. For example,
    // nested(2) is "a(a(x))".
    auto nested = [](int depth) {
        QString s;
        for (int i = 0; i < depth; ++i)
            s += QStringLiteral("a(");
        s += QStringLiteral("x");
        s += QString(depth, u')');
        return s;
    };
    for (const bool build : {true, false}) {
        TSIMISAParseMetadata st;
        const SIMISALoadOptions options =
            build ? SIMISALoadOptions() : SIMISALoadOptions(SIMISALoadOption::CheckOnly);
        // Exactly SIMISAMaxDepth levels still parse, in both modes.
        auto tree = ParseSIMISAText(nested(SIMISAMaxDepth), st, options);
        EXPECT_EQ(st.Status, psSuccessful);
        ASSERT_TRUE(tree);
        if (build) {
            // The tree holds the depth "a" nodes plus "x": with depth 2 that is 3 items, and the
            // first root has 2 beneath it.
            EXPECT_EQ(tree->Items()->Count(), SIMISAMaxDepth + 1);
            EXPECT_EQ(tree->Items()->GetFirstNode()->ItemCount(), SIMISAMaxDepth);
        }
        tree = ParseSIMISAText(nested(SIMISAMaxDepth + 1), st, options);
        EXPECT_FALSE(tree);
        EXPECT_EQ(st.Status, psMaxExceeded);
        // For psMaxExceeded the line field holds 10000, the same number the message prints, and
        // the column is 0. It is not a position in the text.
        EXPECT_EQ(st.LineNo, 10000);
        EXPECT_EQ(st.ColNo, 0);
        EXPECT_EQ(SIMISAStatusMessage(st),
                  QStringLiteral("Превышена максимальная глубина вложенности узлов (10000)"));
    }
}

// With the Raise option a failure throws ESIMISAParseException, which carries the status and the
// formatted message. A successful parse throws nothing.
TEST(Parser, RaisesOnlyWhenAsked)
{
    TSIMISAParseMetadata st;
    try {
        ParseSIMISAText(QStringLiteral("A ( ) )"), st, SIMISALoadOption::Raise);
        // Reaching this line means the bad text did not throw.
        FAIL() << "no exception";
    } catch (const ESIMISAParseException &e) {
        EXPECT_EQ(e.Status().Status, psExtraRightPar);
        EXPECT_EQ(e.message(), QStringLiteral("Обнаружена лишняя закрывающая скобка, строка 1, символ 7"));
    }
    EXPECT_NO_THROW(ParseSIMISAText(QStringLiteral("A ( 1 )"), st, SIMISALoadOption::Raise));
}

// Status texts form a table indexed by status, and their %d conversions take LineNo, then ColNo.
// The table is process-wide, so this test restores it before ending.
TEST(Parser, StatusTextsAreReplaceable)
{
    TSIMISAParseMetadata st;
    st.Status = psExtraLeftPar;
    st.LineNo = 3;
    EXPECT_EQ(SIMISAStatusMessage(st),
              QStringLiteral("В структуре имеются лишние открывающие скобки в количестве 3!"));
    QStringList texts;
    for (int i = 0; i < SIMISAParseStatusCount; ++i)
        texts << QStringLiteral("t%1 %d/%d").arg(i);
    SetSIMISAStatusTexts(texts);
    st.ColNo = 9;
    EXPECT_EQ(SIMISAStatusMessage(st), QStringLiteral("t4 3/9"));
    // A list whose size differs from SIMISAParseStatusCount leaves the current table in place.
    SetSIMISAStatusTexts({QStringLiteral("too few")}); // ignored
    EXPECT_EQ(SIMISAStatusMessage(st), QStringLiteral("t4 3/9"));
    ResetSIMISAStatusTexts();
    st.Status = psSuccessful;
    EXPECT_EQ(SIMISAStatusMessage(st), QStringLiteral("Успешный синтаксический анализ"));
    // Status texts are formatted by fmt(), so a translation may reorder the
    // values; a conversion without a value stays as written.
    for (int i = 0; i < SIMISAParseStatusCount; ++i)
        texts[i] = QStringLiteral("%s:%%%2$d %1$s %d %x");
    SetSIMISAStatusTexts(texts);
    st.LineNo = 1;
    st.ColNo = 2;
    EXPECT_EQ(SIMISAStatusMessage(st), QStringLiteral("1:%2 1 2 %x"));
    ResetSIMISAStatusTexts();
}

// ---------------------------------------------------------------- loaders

class Loaders : public ::testing::Test
{
protected:
    // The file is closed when f goes out of scope at return, so its bytes are on disk before a
    // test loads it.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // An empty reporter replaces the test's lambda, which captures a list local to that test and
    // must not be called after the test ends.
    void TearDown() override { SetParseErrorReporter({}); }
    QTemporaryDir dir;
};

// Without the Report option failures stay silent. With it, the reporter gets the path, CR LF, then
// the message.
TEST_F(Loaders, LoadReportsFailuresOnlyWhenNotQuiet)
{
    QStringList reported;
    SetParseErrorReporter([&](const QString &m) { reported << m; });

    // Lone LF line ends are normalised before line numbers are counted.
    const QString bad = write(QStringLiteral("bad.act"),
                              EncodeUtf16LEWithBom(header() + QStringLiteral("\n\nA ( ) )\n")));
    TSIMISAParseMetadata st;
    std::unique_ptr<TrmTreeNonView> tree = LoadSIMISAFile(bad, st);
    EXPECT_FALSE(tree);
    EXPECT_EQ(st.Status, psExtraRightPar);
    EXPECT_EQ(st.LineNo, 3);
    EXPECT_TRUE(reported.isEmpty());

    tree = LoadSIMISAFile(bad, st, SIMISALoadOption::CheckSignature | SIMISALoadOption::Report);
    EXPECT_FALSE(tree);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported.first(),
              bad + QStringLiteral(":\r\nОбнаружена лишняя закрывающая скобка, строка 3, символ 7"));

    // The byte C6 has no byte-order mark in front of it, so it is decoded with the 8-bit code page
    // and reads back as Ж. The lone CR also counts as a line break.
    const QString good = write(QStringLiteral("good.srv"),
                               (header() + QStringLiteral("\rS ( \"\xC6\" )")).toLatin1());
    tree = LoadSIMISAFile(good, st, SIMISALoadOption::CheckSignature | SIMISALoadOption::Report);
    ASSERT_TRUE(tree);
    EXPECT_EQ(paths(*tree), QStringLiteral("/S\n/S/\"Ж\"\n"));
    // A successful load reports nothing, even with Report set.
    EXPECT_EQ(reported.size(), 1);
}

// While a ParseErrorCollector exists, reports go to it instead of the reporter, and a repeated
// message is kept once. After the last collector is gone, reports reach the reporter again.
TEST_F(Loaders, CollectorGathersReportsOnceAndGivesTheReporterBack)
{
    QStringList reported;
    SetParseErrorReporter([&](const QString &m) { reported << m; });
    const QString bad = write(QStringLiteral("bad.act"), QByteArray("A ( ) )\r\n"));
    const auto load = [&bad] {
        TSIMISAParseMetadata st;
        LoadSIMISAFile(bad, st, SIMISALoadOption::Report);
    };
    {
        const ParseErrorCollector outer;
        load();
        {
            const ParseErrorCollector inner;
            load();
            EXPECT_EQ(inner.messages().size(), 1);
        }
        load(); // the same message again is listed once
        ASSERT_EQ(outer.messages().size(), 1);
        EXPECT_TRUE(outer.messages().first().startsWith(bad + QStringLiteral(":\r\n")));
        // joined() gives the messages with their CR characters removed.
        EXPECT_EQ(outer.joined(), QString(outer.messages().first()).replace(u'\r', QString()));
        EXPECT_TRUE(reported.isEmpty());
    }
    load();
    EXPECT_EQ(reported.size(), 1);
}

// A report made on another thread reaches neither the reporter nor a collector living on this
// thread.
TEST_F(Loaders, ReportsOfAnotherThreadNeverReachTheReporterOrACollector)
{
    QStringList reported;
    SetParseErrorReporter([&](const QString &m) { reported << m; });
    const QString bad = write(QStringLiteral("bad.act"), QByteArray("A ( ) )\r\n"));
    const auto loadOnWorker = [&bad] {
        std::thread worker([&bad] {
            TSIMISAParseMetadata st;
            LoadSIMISAFile(bad, st, SIMISALoadOption::Report);
        });
        // The worker is joined before anything is checked, so its load, and any report it makes,
        // has finished.
        worker.join();
    };
    loadOnWorker();
    {
        const ParseErrorCollector collector;
        loadOnWorker();
        EXPECT_TRUE(collector.messages().isEmpty());
    }
    EXPECT_TRUE(reported.isEmpty());
}

// CheckSIMISAFile fills message with the status text even on success.
TEST_F(Loaders, CheckGivesTheMessage)
{
    const QString good =
        write(QStringLiteral("a.con"), (header() + QStringLiteral("\r\nTrain ( 1 )\r\n")).toLatin1());
    TSIMISAParseMetadata st;
    QString message;
    CheckSIMISAFile(good, st, message);
    EXPECT_EQ(st.Status, psSuccessful);
    EXPECT_EQ(message, QStringLiteral("Успешный синтаксический анализ"));

    const QString open = write(QStringLiteral("b.con"), QByteArray("Train ( (\r\n"));
    // CheckOnly alone skips the signature check, so this unsigned file gets to parse. The second
    // '(' at column 9 has no name in front of it.
    CheckSIMISAFile(open, st, message, SIMISALoadOption::CheckOnly);
    EXPECT_EQ(st.Status, psMissingNode);
    EXPECT_EQ(message, QStringLiteral("Отсутствует имя узла, строка 1, символ 9"));
}

// Both a missing path and a folder set FileError and psError, and the file error text names the
// path. CheckSIMISAFile returns that same text as its message. Only the two Report loads reach the
// reporter, which gives 2.
TEST_F(Loaders, UnreadableFileIsAnIoErrorNotACrash)
{
    QStringList reported;
    SetParseErrorReporter([&](const QString &m) { reported << m; });
    for (const QString &name : {dir.filePath(QStringLiteral("missing.act")), dir.path()}) {
        TSIMISAParseMetadata st;
        std::unique_ptr<TrmTreeNonView> tree =
            LoadSIMISAFile(name, st, SIMISALoadOption::CheckSignature | SIMISALoadOption::Report);
        EXPECT_FALSE(tree);
        EXPECT_TRUE(st.FileError);
        EXPECT_EQ(st.Status, psError);
        EXPECT_TRUE(st.FileErrorText.contains(name));
        QString message;
        CheckSIMISAFile(name, st, message);
        EXPECT_TRUE(st.FileError);
        EXPECT_EQ(message, st.FileErrorText);
    }
    EXPECT_EQ(reported.size(), 2);
}

} // namespace

namespace {

// Each read that is refused leaves text as it was ("kept") and writes a message naming the file
// and the reason.
TEST_F(Loaders, ReadFailuresNameTheFileAndTheReason)
{
    const QString missing = dir.filePath(QStringLiteral("missing.act"));
    const QString folder = dir.filePath(QStringLiteral("folder.act"));
    ASSERT_TRUE(QDir().mkdir(folder));
#ifdef Q_OS_UNIX
    const QString fifo = dir.filePath(QStringLiteral("pipe.act"));
    // A FIFO with no writer would block a read, so it must be refused before any read is tried.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Sparse: one byte over the limit costs no disk.
    const QString huge = dir.filePath(QStringLiteral("huge.act"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // resize makes the file one byte larger than MSTSTextFileLimit without writing any data.
        ASSERT_TRUE(f.resize(MSTSTextFileLimit + 1));
    }
#endif
    const struct
    {
        QString name;
        QString error;
    } rows[] = {
        {missing, QStringLiteral("Cannot open file \"%1\": No such file or directory").arg(missing)},
        {folder, QStringLiteral("Cannot open file \"%1\": it is a folder").arg(folder)},
#ifdef Q_OS_UNIX
        // Never read: they would not end, or wait for a writer, or fill memory.
        {QStringLiteral("/dev/zero"),
         QStringLiteral("Cannot open file \"/dev/zero\": it is not a regular file")},
        {fifo, QStringLiteral("Cannot open file \"%1\": it is not a regular file").arg(fifo)},
        {huge, QStringLiteral("Cannot open file \"%1\": it is larger than 64 MiB, which no MSTS "
                              "text file is").arg(huge)},
#endif
    };
    for (const auto &r : rows) {
        QString text = QStringLiteral("kept");
        QString error;
        EXPECT_FALSE(ReadSIMISAFileText(r.name, text, &error));
        EXPECT_EQ(error, r.error);
        EXPECT_EQ(text, QStringLiteral("kept"));
    }
    // The texts are localized and may reorder the values; a list of another
    // size is ignored.
    SetSIMISAFileErrorTexts({QStringLiteral("%2$s: %1$s"), QStringLiteral("r"),
                             QStringLiteral("folder"), QStringLiteral("special"),
                             QStringLiteral("huge")});
    // A list with a different number of texts is ignored, so the texts set above stay in force.
    SetSIMISAFileErrorTexts({QStringLiteral("too few")});
    QString error;
    QString text;
    EXPECT_FALSE(ReadSIMISAFileText(folder, text, &error));
    EXPECT_EQ(error, QStringLiteral("folder: ") + folder);
    ResetSIMISAFileErrorTexts();
    EXPECT_EQ(SIMISAFileErrorText(fetIsFolder), QStringLiteral("it is a folder"));

    const QString good = write(QStringLiteral("good.act"), QByteArray("A\nB"));
    // A null error pointer is accepted. The LF becomes CR LF, and a final CR LF is added after the
    // last line.
    EXPECT_TRUE(ReadSIMISAFileText(good, text, nullptr));
    EXPECT_EQ(text, QStringLiteral("A\r\nB\r\n"));
}

} // namespace
