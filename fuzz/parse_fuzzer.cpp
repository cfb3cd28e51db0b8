// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the MSTS text layer: any bytes are decoded as a file
// would be and parsed. Beyond "no crash, no sanitizer report" it checks what
// must hold for every input:
//   - check-only parsing gives exactly the status, line and column of a full
//     parse;
//   - every indexed path finds its node, relative lookups and the writer run
//     on whatever tree came out;
//   - deleting nodes keeps the index true (no entry for a deleted node).

#include "fuzzcheck.h"
#include "text/simisaparser.h"
#include "text/simisawriter.h"
#include "text/textcodec.h"

#include <QBuffer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the options; the rest is the file.
    const SIMISALoadOptions options =
        (data[0] & 1) ? SIMISALoadOptions(SIMISALoadOption::CheckSignature) : SIMISALoadOptions();
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString text = NormalizeLineBreaks(DecodeMSTSBytes(bytes));

    TSIMISAParseMetadata full;
    auto tree = ParseSIMISAText(text, full, options);
    TSIMISAParseMetadata quick;
    auto checked = ParseSIMISAText(text, quick, options | SIMISALoadOption::CheckOnly);
    CHECK(full.Status == quick.Status);
    CHECK(full.LineNo == quick.LineNo && full.ColNo == quick.ColNo);
    CHECK(bool(tree) == (full.Status == psSuccessful));
    CHECK(!SIMISAStatusMessage(full).isEmpty());
    if (!tree)
        return 0;

    TrmTreeNonViewNodes *items = tree->Items();
    for (const TrmHashData &e : items->HashList())
        CHECK(items->LocateNode(e.Node->NodePath()) == e.Node);
    if (TrmTreeNonViewNode *root = items->GetFirstNode()) {
        // A first child is found by its own text, unless that text is empty
        // or holds the separator itself.
        if (TrmTreeNonViewNode *child = root->GetFirstChild()) {
            if (!child->Text().isEmpty() && !child->Text().contains(QStringLiteral("[/]")))
                CHECK(root->FindPathNode(child->Text()) == child);
        }
        root->FindPathNode(u"a[/]b[/]");
        QString out;
        FormatSIMISATree(root, true, true, QStringLiteral("\t"), QStringLiteral("\r\n"), out);
        TSIMISAParseMetadata again;
        ParseSIMISAText(out, again, {});
    }

    // The path list, in the 8-bit page and through the piecewise writer.
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        CHECK(tree->SaveToStream(&buf));
        QString joined;
        tree->WritePathList([&](QStringView piece) {
            joined += piece;
            return true;
        }, u"\r\n");
        CHECK(joined == tree->PathListText());
    }

    // Delete every third node (with its subtree); no entry may point to a
    // node that is gone.
    std::vector<TrmTreeNonViewNode *> order;
    for (TrmTreeNonViewNode *n : items->EnumSubtree())
        order.push_back(n);
    std::unordered_set<const TrmTreeNonViewNode *> dead;
    for (size_t k = 2; k < order.size(); k += 3) {
        TrmTreeNonViewNode *top = order[k];
        if (dead.count(top))
            continue;
        for (TrmTreeNonViewNode *m = top; m;) {
            dead.insert(m);
            if (m->GetFirstChild()) {
                m = m->GetFirstChild();
                continue;
            }
            while (m != top && !m->GetNextSibling())
                m = m->Parent();
            m = m == top ? nullptr : m->GetNextSibling();
        }
        top->Delete();
    }
    std::unordered_set<const TrmTreeNonViewNode *> alive;
    for (TrmTreeNonViewNode *n : items->EnumSubtree())
        alive.insert(n);
    CHECK(int(alive.size()) == items->Count());
    for (const TrmHashData &e : items->HashList())
        CHECK(alive.count(e.Node) == 1);
    tree->TextSort(nullptr, true);
    items->Clear();
    CHECK(items->HashCount() == 0);
    return 0;
}
