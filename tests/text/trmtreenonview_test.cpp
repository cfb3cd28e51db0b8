// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/crc32.h"
#include "text/textcodec.h"
#include "text/trmtreenonview.h"

#include "textfixtures.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <map>

using namespace textfixtures;

namespace {

// A ( B ( C ) D ) E ( F ), built by hand.
struct SmallTree
{
    // Members initialize in declaration order, so tree must come first and each node must follow
    // its parent.
    TrmTreeNonView tree;
    TrmTreeNonViewNodes *items = tree.Items();
    // A null parent appends a root; a node appends the new one as that node's last child.
    TrmTreeNonViewNode *A = items->AddChild(nullptr, QStringLiteral("A"));
    TrmTreeNonViewNode *B = items->AddChild(A, QStringLiteral("B"));
    TrmTreeNonViewNode *C = items->AddChild(B, QStringLiteral("C"));
    TrmTreeNonViewNode *D = items->AddChild(A, QStringLiteral("D"));
    TrmTreeNonViewNode *E = items->AddChild(nullptr, QStringLiteral("E"));
    TrmTreeNonViewNode *F = items->AddChild(E, QStringLiteral("F"));
};

TEST(TreeIndex, KeyIsCrcOfUpperCasedLowBytes)
{
    TrmTreeNonView tree;
    const TrmTreeNonViewNodes *items = tree.Items();
    // HashValue upper-cases the path before taking the CRC, so mixed-case input and the
    // upper-cased literal give the same signed 32-bit key.
    EXPECT_EQ(items->HashValue(u"/tr_activity/Name"),
              qint32(CRC32OfText(u"/TR_ACTIVITY/NAME")));
    // "123456789" has no letters to fold, so this compares against the standard CRC-32 check value
    // and pins the variant.
    EXPECT_EQ(items->HashValue(u"123456789"), qint32(0xCBF43926u));
    // и and И differ in their low byte (0x38 against 0x18), so equal keys show that upper-casing
    // happens before the low bytes are taken.
    EXPECT_EQ(items->HashValue(u"/имя"), items->HashValue(u"/ИМЯ"));
}

TEST(TreeIndex, FirstNodeOfAKeyWinsAndCaseIsIgnored)
{
    TrmTreeNonView tree;
    TrmTreeNonViewNodes *items = tree.Items();
    TrmTreeNonViewNode *upper = items->AddChild(nullptr, QStringLiteral("A"));
    // "a" gets the same key as "A", so only the node added first is indexed.
    TrmTreeNonViewNode *lower = items->AddChild(nullptr, QStringLiteral("a"));
    TrmTreeNonViewNode *s1 = items->AddChild(upper, QStringLiteral("Service"));
    TrmTreeNonViewNode *s2 = items->AddChild(upper, QStringLiteral("Service"));
    // x sits under the unindexed s2, but its own path is new, so x is indexed.
    items->AddChild(s2, QStringLiteral("x"));
    TrmTreeNonViewNode *cyr = items->AddChild(upper, QStringLiteral("Путь"));

    EXPECT_TRUE(upper->Hashed());
    EXPECT_FALSE(lower->Hashed());
    EXPECT_FALSE(s2->Hashed());
    // LocateNode answers only absolute paths starting with "/", so the empty path and "A" find
    // nothing.
    const struct
    {
        const char16_t *path;
        TrmTreeNonViewNode *node;
    } rows[] = {
        {u"/A", upper},
        {u"/a", upper},
        {u"/a/SERVICE", s1},
        {u"/A/Service/x", s2->GetFirstChild()}, // reached through the unindexed parent's path
        {u"/A/ПУТЬ", cyr},
        {u"/\u0141", upper}, // same low byte as "A": same key
        {u"/B", nullptr},
        {u"", nullptr},
        {u"A", nullptr},
    };
    for (const auto &r : rows)
        EXPECT_EQ(items->LocateNode(r.path), r.node) << QString::fromUtf16(r.path).toStdString();
    // The four keys are /A, /A/SERVICE, /A/Service/x and /A/ПУТЬ; "a" and the second Service add
    // none.
    EXPECT_EQ(items->HashCount(), 4);
    // LocateHashIndex gives the slot of a key, or -1 when the key is absent.
    EXPECT_GE(items->LocateHashIndex(u"/a/service"), 0);
    EXPECT_EQ(items->LocateHashIndex(u"/nowhere"), -1);
}

TEST(TreeIndex, DeleteClearAndRenameKeepTheIndexTrue)
{
    SmallTree t;
    TrmTreeNonViewNodes *items = t.items;
    std::vector<QString> deleted;
    // The handler gets the tree as its base type and each node before it goes; the recorded texts
    // check the deletion order.
    t.tree.OnDeletion = [&](TrmCustomTreeNonView *sender, TrmTreeNonViewNode *n) {
        EXPECT_EQ(sender, static_cast<TrmCustomTreeNonView *>(&t.tree));
        deleted.push_back(n->Text());
    };

    // A second D under A stays unindexed; deleting it must leave the first one's entry.
    TrmTreeNonViewNode *d2 = items->AddChild(t.A, QStringLiteral("d"));
    // Its path /A/D already belongs to D, since case is ignored.
    EXPECT_FALSE(d2->Hashed());
    d2->Delete();
    // Deleting an unindexed node must not remove the entry it shares a key with.
    EXPECT_EQ(items->LocateNode(u"/A/D"), t.D);

    // A subtree goes bottom-up, last child first, and leaves the index.
    items->AddChild(t.B, QStringLiteral("C2"));
    // B's subtree is now C and C2; "deleted" already holds "d" from the earlier deletion.
    t.B->Delete();
    EXPECT_EQ(deleted, (std::vector<QString>{QStringLiteral("d"), QStringLiteral("C2"),
                                              QStringLiteral("C"), QStringLiteral("B")}));
    EXPECT_EQ(items->LocateNode(u"/A/B"), nullptr);
    EXPECT_EQ(items->LocateNode(u"/A/B/C"), nullptr);
    // Of SmallTree's six nodes, B and C are gone, and C2 and d came and went, leaving A, D, E and
    // F.
    EXPECT_EQ(items->Count(), 4);
    // The path is free again for a new node.
    TrmTreeNonViewNode *b = items->AddChildFirst(t.A, QStringLiteral("b"));
    EXPECT_EQ(items->LocateNode(u"/A/B"), b);

    // Renaming keeps the stored paths: the subtree is found where it was inserted.
    t.E->SetText(QStringLiteral("Renamed"));
    EXPECT_EQ(t.E->Text(), QStringLiteral("Renamed"));
    EXPECT_EQ(items->LocateNode(u"/E"), t.E);
    EXPECT_EQ(items->LocateNode(u"/E/F"), t.F);
    EXPECT_EQ(items->LocateNode(u"/Renamed"), nullptr);
    // NodePath returns the path stored when F was added, not one built from the current texts.
    EXPECT_EQ(t.F->NodePath(), QStringLiteral("/E/F"));
    // A node added after the rename takes its path from the current texts.
    TrmTreeNonViewNode *g = items->AddChild(t.E, QStringLiteral("G"));
    EXPECT_EQ(items->LocateNode(u"/Renamed/G"), g);
    // An empty text takes the entries away for good.
    t.E->SetText(QString());
    EXPECT_EQ(items->LocateNode(u"/E"), nullptr);
    EXPECT_EQ(items->LocateNode(u"/E/F"), nullptr);

    deleted.clear();
    items->Clear();
    // A, b, D, E, F and G remain: six handler calls.
    EXPECT_EQ(deleted.size(), 6u);
    EXPECT_EQ(items->Count(), 0);
    EXPECT_EQ(items->HashCount(), 0);
    EXPECT_EQ(items->GetFirstNode(), nullptr);
    // After Clear the tree can be used again, and indexing starts afresh.
    TrmTreeNonViewNode *again = items->AddChild(nullptr, QStringLiteral("A"));
    EXPECT_EQ(items->LocateNode(u"/A"), again);
    again->Delete();
    EXPECT_EQ(items->LocateNode(u"/A"), nullptr);
}

TEST(TreeNodes, RelativeLookup)
{
    TrmTreeNonView tree;
    TrmTreeNonViewNodes *items = tree.Items();
    TrmTreeNonViewNode *root = items->AddChild(nullptr, QStringLiteral("Train"));
    TrmTreeNonViewNode *cfg1 = items->AddChild(root, QStringLiteral("Train_Config"));
    TrmTreeNonViewNode *name1 = items->AddChild(cfg1, QStringLiteral("Name"));
    TrmTreeNonViewNode *cfg2 = items->AddChild(root, QStringLiteral("Train_Config"));
    items->AddChild(cfg2, QStringLiteral("TrainCfg"));
    TrmTreeNonViewNode *empty = items->AddChild(name1, QString());
    TrmTreeNonViewNode *cyr = items->AddChild(root, QStringLiteral("Имя"));

    // FindPathNode splits the path at "[/]" and matches each segment among the current node's
    // children, taking the first match without trying later siblings. Only A to Z ignore case. The
    // search starts below the node, so "Name" from name1 finds nothing, and name1's only child has
    // an empty text, so "Name[/]x" from cfg1 fails.
    const struct
    {
        const char16_t *path;
        TrmTreeNonViewNode *from, *expect;
    } rows[] = {
        {u"Train_Config", root, cfg1},
        {u"TRAIN_config[/]name", root, name1},
        {u"Train_Config[/]TrainCfg", root, nullptr}, // no backtracking to the second one
        {u"Train_Config[/]Name[/]", root, empty},     // trailing separator: empty text
        {u"Имя", root, cyr},
        {u"ИМЯ", root, nullptr}, // only A to Z ignore case
        {u"", root, nullptr},
        {u"Name", name1, nullptr},
        {u"Name[/]x", cfg1, nullptr},
        {u"Missing", root, nullptr},
    };
    for (const auto &r : rows)
        EXPECT_EQ(r.from->FindPathNode(r.path), r.expect)
            << QString::fromUtf16(r.path).toStdString();

    // From the roots, walking down finds what the index finds: the first node
    // at the path, looking past an earlier sibling without it.
    const struct
    {
        const char16_t *path;
        TrmTreeNonViewNode *expect;
    } absolute[] = {
        {u"/Train", root},
        {u"Train", root},
        {u"/TRAIN/train_CONFIG", cfg1},
        {u"/Train/Train_Config/Name", name1},
        {u"/Train/Train_Config/TrainCfg", cfg2->GetFirstChild()}, // in the second one
        {u"/Train/Missing", nullptr},
        {u"/", nullptr},
    };
    // FindNode walks down from the roots at "/", with the leading slash optional, and goes on to a
    // later sibling with the same text: /Train/Train_Config/TrainCfg reaches cfg2's child. "/"
    // alone finds nothing.
    for (const auto &r : absolute) {
        const QStringView path(r.path);
        EXPECT_EQ(items->FindNode(path), r.expect) << path.toString().toStdString();
        // LocateNode needs a leading slash and at least one segment, so "Train" and "/" are
        // checked only through FindNode.
        if (path.startsWith(u'/') && path.size() > 1) {
            EXPECT_EQ(items->LocateNode(path), r.expect) << path.toString().toStdString();
        }
    }
}

TEST(TreeNodes, InsertModesNavigationAndCounts)
{
    SmallTree t;
    TrmTreeNonViewNodes *items = t.items;
    // With taAddFirst, "first" becomes A's first child.
    TrmTreeNonViewNode *first = items->InternalAddObject(t.A, QStringLiteral("first"), taAddFirst, nullptr);
    // Insert puts the new node as a sibling directly before the given one.
    TrmTreeNonViewNode *beforeD = items->Insert(t.D, QStringLiteral("beforeD"));
    // With a null parent, taAddFirst puts the new root in front.
    TrmTreeNonViewNode *rootFirst = items->InternalAddObject(nullptr, QStringLiteral("R0"), taAddFirst, nullptr);
    TrmTreeNonViewNode *beforeE = items->Insert(t.E, QStringLiteral("beforeE"));
    // Insert with null also adds a root in front: R00 ends up before R0.
    TrmTreeNonViewNode *insertNull = items->Insert(nullptr, QStringLiteral("R00"));
    int payload = 0;
    // AddObject on C appends a sibling at the end of C's parent's children, and the node keeps the
    // data pointer.
    TrmTreeNonViewNode *sibling = items->AddObject(t.C, QStringLiteral("C2"), &payload);
    // On the root E, AddObject appends Z as the last root.
    TrmTreeNonViewNode *lastRoot = items->AddObject(t.E, QStringLiteral("Z"), nullptr);

    EXPECT_EQ(paths(t.tree), QStringLiteral("/R00\n/R0\n/A\n/A/first\n/A/B\n/A/B/C\n/A/B/C2\n"
                                            "/A/beforeD\n/A/D\n/beforeE\n/E\n/E/F\n/Z\n"));
    EXPECT_EQ(sibling->Data(), &payload);
    EXPECT_EQ(items->LocateNode(u"/A/beforeD"), beforeD);
    EXPECT_EQ(beforeE->Parent(), nullptr);
    EXPECT_EQ(first->NodePath(), QStringLiteral("/A/first"));

    // Pre-order both ways over the whole forest, and item access by number.
    std::vector<TrmTreeNonViewNode *> order;
    for (TrmTreeNonViewNode *n : items->EnumSubtree())
        order.push_back(n);
    // ASSERT, because the loop below indexes both sequences by the same i.
    ASSERT_EQ(int(order.size()), items->Count());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(items->Item(int(i)), order[i]);
        // GetPrev is the previous node in pre-order, null for the first.
        EXPECT_EQ(order[i]->GetPrev(), i ? order[i - 1] : nullptr);
    }
    EXPECT_EQ(order.back(), lastRoot);
    EXPECT_EQ(lastRoot->GetNext(), nullptr);
    try {
        // Count is one past the last valid index, so this must throw.
        items->Item(items->Count());
        FAIL() << "no exception";
    } catch (const ErmTreeNonViewError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("TrmTreeNonView [GetNodeFromIndex]: индекс за пределами диапазона!"));
    }

    // Level counts ancestors, 0 at a root.
    EXPECT_EQ(t.A->Level(), 0);
    EXPECT_EQ(t.C->Level(), 2);
    // A's direct children are first, B, beforeD and D (4); ItemCount also counts C and C2 below B
    // (6).
    EXPECT_EQ(t.A->Count(), 4);
    EXPECT_EQ(t.A->ItemCount(), 6);
    EXPECT_EQ(t.F->ItemCount(), 0);
    // The roots are R00, R0, A, beforeE, E and Z.
    EXPECT_EQ(items->RootCount(), 6);
    // Index is the position among siblings from 0: D follows first, B and beforeD; A follows R00
    // and R0.
    EXPECT_EQ(t.D->Index(), 3);
    EXPECT_EQ(t.A->Index(), 2);
    EXPECT_EQ(t.A->GetNextChild(t.B), beforeD);
    EXPECT_EQ(t.A->GetPrevChild(t.B), first);
    // A null argument gives null, not the first child.
    EXPECT_EQ(t.A->GetNextChild(nullptr), nullptr);
    EXPECT_TRUE(t.C->HasAsParent(t.A));
    // A null ancestor counts as a match.
    EXPECT_TRUE(t.C->HasAsParent(nullptr));
    EXPECT_FALSE(t.A->HasAsParent(t.C));
    EXPECT_FALSE(t.F->HasAsParent(t.A));
    EXPECT_EQ(rootFirst->GetNextSibling(), t.A);

    // Inserting before a node of another tree is refused.
    TrmTreeNonView other;
    TrmTreeNonViewNode *foreign = other.Items()->AddChild(nullptr, QStringLiteral("X"));
    try {
        items->Insert(foreign, QStringLiteral("Y"));
        FAIL() << "no exception";
    } catch (const ErmTreeNonViewError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("TrmTreeNonView [InternalAddObject]: узел не найден!"));
    }
    // The refused insert left the count unchanged.
    EXPECT_EQ(items->Count(), int(order.size()));
    (void)insertNull;
}

TEST(TreeSort, EqualNodesReverseAndLowerLevelsSortByText)
{
    TrmTreeNonView tree;
    TrmTreeNonViewNodes *items = tree.Items();
    TrmTreeNonViewNode *p = items->AddChild(nullptr, QStringLiteral("P"));
    // P gets three children with three children each: 13 nodes in all.
    for (const char *s : {"b2", "a1", "c3"}) {
        TrmTreeNonViewNode *c = items->AddChild(p, QString::fromLatin1(s));
        for (const char *g : {"z", "x", "y"})
            items->AddChild(c, QString::fromLatin1(g));
    }
    const auto equal = [](TrmTreeNonViewNode *, TrmTreeNonViewNode *) { return 0; };
    // With false, the comparer orders only P's children. When all pairs compare equal their order
    // reverses (c3 first, b2 last), and the grandchildren stay as added, z first.
    tree.CustomSort(p, false, equal);
    EXPECT_EQ(paths(tree).count(u'\n'), 13);
    EXPECT_EQ(p->GetFirstChild()->Text(), QStringLiteral("c3"));
    EXPECT_EQ(p->GetLastChild()->Text(), QStringLiteral("b2"));
    EXPECT_EQ(p->GetFirstChild()->GetFirstChild()->Text(), QStringLiteral("z"));

    // Descending by the last character at the top; below it, by text.
    tree.CustomSort(p, true, [](TrmTreeNonViewNode *a, TrmTreeNonViewNode *b) {
        return int(b->Text().back().unicode()) - int(a->Text().back().unicode());
    });
    EXPECT_EQ(paths(tree), QStringLiteral("/P\n/P/c3\n/P/c3/x\n/P/c3/y\n/P/c3/z\n"
                                          "/P/b2\n/P/b2/x\n/P/b2/y\n/P/b2/z\n"
                                          "/P/a1\n/P/a1/x\n/P/a1/y\n/P/a1/z\n"));
    // TextSort orders P's children by text, a1 first.
    tree.TextSort(p, false);
    EXPECT_EQ(p->GetFirstChild()->Text(), QStringLiteral("a1"));
    // Sorting moves nodes, not their index entries.
    EXPECT_EQ(items->LocateNode(u"/P/a1/z")->Text(), QStringLiteral("z"));

    // Roots sort too.
    items->AddChild(nullptr, QStringLiteral("B"));
    items->AddChild(nullptr, QStringLiteral("A"));
    // A null node sorts the roots: A, B, then P.
    tree.TextSort(nullptr, false);
    EXPECT_EQ(items->GetFirstNode()->Text(), QStringLiteral("A"));
    EXPECT_EQ(items->GetLastRoot()->Text(), QStringLiteral("P"));
}

TEST(TreeOutput, PathListAndHashDump)
{
    TrmTreeNonView tree;
    TrmTreeNonViewNodes *items = tree.Items();
    TrmTreeNonViewNode *a = items->AddChild(nullptr, QStringLiteral("A"));
    // AddChild returns the new node, so C goes under B in one line.
    items->AddChild(items->AddChild(a, QStringLiteral("B")), QStringLiteral("C"));
    items->AddChild(a, QStringLiteral("Ж"));
    // "b" shares the /A/B key.
    items->AddChild(a, QStringLiteral("b")); // same key as /A/B: not in the dump

    QBuffer buf;
    ASSERT_TRUE(buf.open(QIODevice::WriteOnly));
    // Each pre-order path is written with CR LF, and non-Latin text as one byte per character in
    // the ANSI encoding, as the Ж line shows.
    ASSERT_TRUE(tree.SaveToStream(&buf));
    EXPECT_EQ(buf.data(), QByteArray("/A\r\n/A/B\r\n/A/B/C\r\n/A/\xC6\r\n/A/b\r\n"));

    // With true, a path names each node by its pointer value in decimal instead of its text.
    const QString idLine = QString::fromLatin1(
        "/" + QByteArray::number(quintptr(a)) + "/" + QByteArray::number(quintptr(a->GetFirstChild())));
    EXPECT_EQ(tree.NodePath(a->GetFirstChild(), true), idLine);
    EXPECT_TRUE(tree.PathListText(true).split(QStringLiteral("\r\n")).contains(idLine));

    // A list longer than one piece arrives in pieces that add up; a sink
    // that refuses stops the writing.
    TrmTreeNonView deep;
    TrmTreeNonViewNode *n = nullptr;
    // 400 levels make the last paths long enough that the list cannot go out as one piece.
    for (int i = 0; i < 400; ++i)
        n = deep.Items()->AddChild(n, QStringLiteral("level"));
    QString joined;
    int pieces = 0;
    // The sink receives the text piece by piece, with the given line end, and returns whether
    // writing goes on.
    EXPECT_TRUE(deep.WritePathList([&](QStringView piece) {
        joined += piece;
        ++pieces;
        return true;
    }, u"\n"));
    EXPECT_GT(pieces, 1);
    // One line per node: 400.
    EXPECT_EQ(joined.count(u'\n'), 400);
    EXPECT_EQ(joined, deep.PathListText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    pieces = 0;
    // The sink refuses the first piece, so WritePathList stops there and returns false.
    EXPECT_FALSE(deep.WritePathList([&](QStringView) { return ++pieces < 1; }, u"\n"));
    EXPECT_EQ(pieces, 1);

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("paths.txt"));
    ASSERT_TRUE(tree.SaveToFile(saved));
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // SaveToFile writes exactly the bytes SaveToStream wrote.
    EXPECT_EQ(f.readAll(), buf.data());
    // A path in a missing directory makes SaveToFile return false.
    EXPECT_FALSE(tree.SaveToFile(dir.filePath(QStringLiteral("no/such/dir/x"))));

    const QString dump = dir.filePath(QStringLiteral("hash.txt"));
    // Each index entry becomes a key, a tab and the ANSI path, ended by CR LF; "b" has no entry,
    // so four lines.
    ASSERT_TRUE(items->DumpHash(dump));
    QFile d(dump);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = d.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5); // four entries and what follows the last CR LF
    qint64 previous = std::numeric_limits<qint64>::min();
    QStringList dumped;
    for (int i = 0; i < 4; ++i) {
        // chopped(1) drops the CR left after splitting at LF.
        const QList<QByteArray> parts = lines[i].chopped(1).split('\t');
        ASSERT_EQ(parts.size(), 2);
        const qint64 key = parts[0].toLongLong();
        // Strictly increasing keys: entries are sorted by signed key and distinct.
        EXPECT_GT(key, previous);
        previous = key;
        const QString path = DecodeAnsi(parts[1]);
        EXPECT_EQ(key, items->HashValue(path));
        dumped << path;
    }
    // Sorted, because the dump follows key order, not path order.
    dumped.sort();
    EXPECT_EQ(dumped, (QStringList{QStringLiteral("/A"), QStringLiteral("/A/B"),
                                   QStringLiteral("/A/B/C"), QStringLiteral("/A/Ж")}));
}

} // namespace

namespace {

// Everything the index shows, with nodes named by their pre-order position
// (the trees compared hold different node objects).
struct IndexView
{
    // Nodes are named by pre-order position, because the compared trees hold different node
    // objects.
    std::vector<std::pair<qint32, int>> entries; // key, node position
    // -1 where a node's path has no entry.
    std::vector<int> slotOfPath;                 // LocateHashIndex of each node's path
    std::vector<bool> hashed;
    // The defaulted == compares all three members.
    bool operator==(const IndexView &) const = default;
};

// The view is read only through the public index calls, so calling it on a lazy tree is what
// counts as reading it.
IndexView viewOf(const TrmTreeNonView &tree)
{
    const TrmTreeNonViewNodes *items = tree.Items();
    std::map<const TrmTreeNonViewNode *, int> position;
    IndexView v;
    for (TrmTreeNonViewNode *n : items->EnumSubtree()) {
        // The right side of = is evaluated first, so size() is read before operator[] inserts n,
        // and positions start at 0.
        position[n] = int(position.size());
        v.slotOfPath.push_back(items->LocateHashIndex(n->NodePath()));
        v.hashed.push_back(n->Hashed());
    }
    for (const TrmHashData &e : items->HashList())
        v.entries.emplace_back(e.Hash, position.at(e.Node));
    return v;
}

} // namespace

TEST(TreeIndex, LazyIndexMatchesOneKeptUpToDate)
{
    // The same mix of additions (every mode, repeated texts so that keys
    // are shared), deletions, renames, sorts and a separator change goes to
    // an eager tree, a lazy one read only at the end and a lazy one read
    // after every step; all three must show the same index throughout.
    TrmTreeNonView eager, lazyEnd, lazyAlways;
    lazyEnd.SetLazyIndex(true);
    lazyAlways.SetLazyIndex(true);
    std::vector<TrmTreeNonView *> lazies{&lazyEnd, &lazyAlways};
    std::vector<TrmTreeNonView *> trees{&eager, &lazyEnd, &lazyAlways};
    const QStringList texts{QStringLiteral("Wagon"), QStringLiteral("wagon"),
                            QStringLiteral("Engine"), QStringLiteral("X")};

    // A fixed-seed linear congruential generator gives every tree the same steps; next(n) returns
    // 0 to n-1 from the bits above the low eight.
    quint32 seed = 12345;
    const auto next = [&](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    // The node at a pre-order position, in each tree.
    const auto at = [](TrmTreeNonView *t, int i) -> TrmTreeNonViewNode * {
        // A negative position stands for no node, so an add makes a root.
        return i < 0 ? nullptr : t->Items()->Item(i);
    };
    for (int step = 0; step < 1500; ++step) {
        const int count = eager.Items()->Count();
        // Ranges over -1 to count-1: with count 3, next(4) gives 0 to 3, minus 1.
        const int target = count ? int(next(quint32(count) + 1)) - 1 : -1;
        // Bands out of 100 pick the operation, and 97 to 99 do nothing. When no node is chosen,
        // the node-only conditions fail and the chain falls through, so ops 76 to 94 then sort the
        // roots.
        const quint32 op = next(100);
        const QString text = texts[qsizetype(next(quint32(texts.size())))];
        // Each tree gets the same operation on its own node at the same position.
        for (TrmTreeNonView *t : trees) {
            TrmTreeNonViewNodes *items = t->Items();
            TrmTreeNonViewNode *n = at(t, target);
            if (op < 55)
                items->AddChild(n, text);
            else if (op < 65)
                items->AddChildFirst(n, text);
            else if (op < 72)
                items->Insert(n, text);
            else if (op < 76)
                items->Add(n, text);
            else if (op < 86 && n)
                n->Delete();
            else if (op < 91 && n)
                n->SetText(op % 2 ? text : QString());
            else if (op < 95)
                t->TextSort(n, op % 2);
            else if (op == 95 && step > 1000)
                t->SetSepChar(QStringLiteral("\\"));
            else if (op == 96 && n)
                n->DeleteChildren();
        }
        // Every seventh step reads lazyAlways; lazyEnd is not read until the loop ends.
        if (step % 7 == 0) {
            ASSERT_EQ(viewOf(lazyAlways), viewOf(eager)) << "step " << step;
        }
    }
    ASSERT_GT(eager.Items()->Count(), 100);
    const IndexView expected = viewOf(eager);
    EXPECT_EQ(expected.entries.size(), size_t(eager.Items()->HashCount()));
    // Fewer entries than nodes show that keys were shared.
    EXPECT_LT(expected.entries.size(), size_t(eager.Items()->Count())); // keys were shared
    for (TrmTreeNonView *t : lazies) {
        EXPECT_EQ(viewOf(*t), expected);
        EXPECT_EQ(t->Items()->HashCount(), eager.Items()->HashCount());
    }

    QTemporaryDir dir;
    const auto dump = [&](TrmTreeNonView &t, const QString &name) {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(t.Items()->DumpHash(file));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    // A tree left lazy until its dump writes what an eager one writes.
    TrmTreeNonView freshLazy, freshEager;
    freshLazy.SetLazyIndex(true);
    for (TrmTreeNonView *t : {&freshLazy, &freshEager}) {
        TrmTreeNonViewNode *a = t->Items()->AddChild(nullptr, QStringLiteral("A"));
        t->Items()->AddChild(t->Items()->AddChildFirst(a, QStringLiteral("b")), QStringLiteral("C"));
        // B is inserted before b, the node that took the /A/B key first.
        t->Items()->Insert(a->GetFirstChild(), QStringLiteral("B"));
    }
    EXPECT_EQ(dump(freshLazy, QStringLiteral("lazy")), dump(freshEager, QStringLiteral("eager")));
    // /A/B resolves to b, the second child, because the node added first under a key keeps it.
    EXPECT_EQ(freshLazy.Items()->LocateNode(u"/A/B"),
              freshLazy.Items()->GetFirstNode()->GetFirstChild()->GetNextSibling());

    // Deletion handlers see the whole index while a lazy tree is cleared.
    lazyEnd.Items()->Clear();
    lazyEnd.Items()->AddChild(nullptr, QStringLiteral("A"));
    int found = 0;
    lazyEnd.OnDeletion = [&](TrmCustomTreeNonView *sender, TrmTreeNonViewNode *n) {
        // Counts deleted nodes still found through their own path while Clear runs.
        found += sender->Items()->LocateNode(n->NodePath()) == n;
    };
    lazyEnd.Items()->Clear();
    EXPECT_EQ(found, 1);
    EXPECT_EQ(lazyEnd.Items()->HashCount(), 0);
}
