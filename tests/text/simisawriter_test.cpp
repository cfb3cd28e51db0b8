// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/simisaparser.h"
#include "text/simisawriter.h"

#include "textfixtures.h"

#include <gtest/gtest.h>

using namespace textfixtures;

namespace {

// Parses with empty options, so no signature is needed. It expects success but still returns
// whatever tree came back, possibly null.
std::unique_ptr<TrmTreeNonView> parse(const QString &text)
{
    TSIMISAParseMetadata st;
    auto tree = ParseSIMISAText(text, st, {});
    EXPECT_EQ(st.Status, psSuccessful) << text.toStdString();
    return tree;
}

// Starts at the first root and includes its following siblings, with no header, tab indent and CR
// LF line ends.
QString format(const TrmTreeNonView &tree)
{
    QString out;
    FormatSIMISATree(tree.Items()->GetFirstNode(), true, false, QStringLiteral("\t"),
                     QStringLiteral("\r\n"), out);
    return out;
}

// Only values share their block's line. A sub-block moves to its own indented line, and values
// that follow it stay on that line. Leading values stay on the opening line. A comment is never
// followed on its own line. "A()" has no value and prints as a bare "A".
TEST(Writer, LayoutOfBlocksValuesAndComments)
{
    const struct
    {
        const char *in;
        const char *out; // "|" is CR LF
    } rows[] = {
        {"Tr_Activity ( Serial ( 1 ) Tr_Activity_Header ( RouteID ( USA1 ) ) )",
         "Tr_Activity (|\tSerial ( 1 )|\tTr_Activity_Header (|\t\tRouteID ( USA1 )|\t)|)"},
        {"A ( B ( x ) y )", "A (|\tB ( x ) y|)"},
        {"A ( 1 B ( 2 ) 3 )", "A ( 1|\tB ( 2 ) 3|)"},
        {"Wagon ( # note|Name ( x ) )", "Wagon (|\t# note|\tName ( x )|)"},
        {"Wagon ( Name ( x ) # note| )", "Wagon (|\tName ( x )|\t# note|)"},
        {"Wagon ( # note| )", "Wagon (|\t# note )"},
        // A value after a comment must not join the comment's line.
        {"Wagon ( # note|1 2 )", "Wagon (|\t# note|\t1 2 )"},
        {"X # note|1", "X|# note|1"},
        {"A ( B ( ) )", "A (|\tB ( )|)"},
        {"A ( )", "A ( )"},
        {"A() B ( 2 ) 3", "A|B ( 2 ) 3"},
        {"comment ( a ( b ) c ) D ( \"x y\"+ \"z\" )", "comment ( a ( b ) c )|D ( \"x y\"+ \"z\" )"},
        {"A ( B ( C ( D ( 1 ) ) E ( 2 ) ) )",
         "A (|\tB (|\t\tC (|\t\t\tD ( 1 )|\t\t)|\t\tE ( 2 )|\t)|)"},
    };
    for (const auto &r : rows) {
        auto tree = parse(lines(r.in));
        ASSERT_TRUE(tree);
        EXPECT_EQ(format(*tree), lines(r.out)) << r.in;
        // What the writer gives reads back as the same tree.
        auto back = parse(format(*tree));
        ASSERT_TRUE(back);
        EXPECT_EQ(paths(*back), paths(*tree)) << r.in;
    }
}

TEST(Writer, HeaderSiblingsAndStartNode)
{
    TSIMISAParseMetadata st;
    auto tree = ParseSIMISAText(header() + QStringLiteral("\r\nA ( 1 ) B ( x ( 2 ) y )\r\n"), st);
    ASSERT_TRUE(tree);
    TrmTreeNonViewNode *a = tree->Items()->GetFirstNode();
    // The default arguments add the header and two line breaks, then every sibling after A.
    EXPECT_EQ(FormatSIMISATree(a), header() + lines("||A ( 1 )|B (|\tx ( 2 ) y|)"));

    QString out = QStringLiteral("untouched");
    // A null start node leaves out as it was.
    FormatSIMISATree(nullptr, true, true, QStringLiteral("\t"), QStringLiteral("\r\n"), out);
    EXPECT_EQ(out, QStringLiteral("untouched"));
    // The output replaces what out held: "untouched" is gone. With siblings off, only A is
    // written.
    FormatSIMISATree(a, false, false, QStringLiteral("  "), QStringLiteral("\n"), out);
    EXPECT_EQ(out, QStringLiteral("A ( 1 )"));
    // A start node inside the tree does not close its parent.
    FormatSIMISATree(a->GetNextSibling()->GetFirstChild(), false, false, QStringLiteral("\t"),
                     QStringLiteral("\n"), out);
    EXPECT_EQ(out, QStringLiteral("x ( 2 )"));
}

// The table rows are written with an empty indent, so the depth can exceed SIMISAMaxDepth without
// building long lines.
TEST(Writer, DeeperThanTheIndentTable)
{
    // Beyond the parser's limit, built by hand.
    const int depth = SIMISAMaxDepth + 5;
    TrmTreeNonView tree;
    TrmTreeNonViewNode *n = nullptr;
    // The first AddChild, with a null parent, makes a root; each later call nests under the node
    // added before it.
    for (int i = 0; i < depth; ++i)
        n = tree.Items()->AddChild(n, QStringLiteral("n"));
    tree.Items()->AddChild(n, QStringLiteral("v"));
    QString out;
    FormatSIMISATree(tree.Items()->GetFirstNode(), true, false, QString(), QStringLiteral("\n"),
                     out);
    const QStringList l = out.split(u'\n');
    // There are depth - 1 opening lines, one "n ( v )" line and depth - 1 closing lines. With
    // depth 3 that gives 5 lines.
    ASSERT_EQ(l.size(), 2 * depth - 1);
    EXPECT_EQ(l[depth - 2], QStringLiteral("n ("));
    EXPECT_EQ(l[depth - 1], QStringLiteral("n ( v )"));
    EXPECT_EQ(l.back(), QStringLiteral(")"));

    // A moderately deep one keeps its indentation exact.
    TrmTreeNonView small;
    n = nullptr;
    for (int i = 0; i < 40; ++i)
        n = small.Items()->AddChild(n, QStringLiteral("n"));
    small.Items()->AddChild(n, QStringLiteral("v"));
    FormatSIMISATree(small.Items()->GetFirstNode(), true, false, QStringLiteral("\t"),
                     QStringLiteral("\n"), out);
    const QStringList s = out.split(u'\n');
    EXPECT_EQ(s[39], QString(39, u'\t') + QStringLiteral("n ( v )"));
    EXPECT_EQ(s[40], QString(38, u'\t') + QStringLiteral(")"));
    // And parses back to the same tree.
    auto back = parse(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(paths(*back), paths(small));
}

} // namespace
