// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/simisawriter.h"

#include "text/trmtreenonview.h"

namespace {

// Whether any child of parent has children of its own.
bool hasGrandchildren(const TrmTreeNonViewNode *parent)
{
    for (const TrmTreeNonViewNode *c = parent->GetFirstChild(); c; c = c->GetNextSibling())
        if (c->HasChildren())
            return true;
    return false;
}

// Whether n comes right after a comment value among its siblings.
bool followsComment(const TrmTreeNonViewNode *n)
{
    const TrmTreeNonViewNode *prev = n->GetPrevSibling();
    return prev && !prev->HasChildren() && prev->Text().startsWith(u'#');
}

class Writer
{
public:
    Writer(const QString &indent, const QString &lineBreak, QString &out)
        : m_indent(indent), m_lineBreak(lineBreak), m_out(out)
    {
    }

    // Depth 1 for the start node; the indent of depth k is k - 1 units (none
    // for 0). Computed rather than tabled, so any depth works.
    void appendIndent(int depth)
    {
        for (int k = 1; k < depth; ++k)
            m_out += m_indent;
    }

    void enter(const TrmTreeNonViewNode *n)
    {
        ++m_depth;
        const QString &t = n->Text();
        if (n->HasChildren()) {
            m_out += m_lineBreak;
            appendIndent(m_depth);
            m_out += t;
            m_out += u" (";
        } else if (t.startsWith(u'#') || followsComment(n)) {
            // A comment gets a line of its own. So does a value right after
            // one: on the comment's line it would read back as part of it.
            m_out += m_lineBreak;
            appendIndent(m_depth);
            m_out += t;
        } else {
            m_out += u' ';
            m_out += t;
        }
    }

    void leave(const TrmTreeNonViewNode *n, const TrmTreeNonViewNode *start)
    {
        const TrmTreeNonViewNode *parent = n->Parent();
        if (parent && n != start && !n->GetNextSibling()) {
            // The last child closes its parent's block.
            if (hasGrandchildren(parent)) {
                m_out += m_lineBreak;
                appendIndent(m_depth - 1);
                m_out += u')';
            } else if (!n->Text().isEmpty()) {
                m_out += u" )";
            } else {
                m_out += u')';
            }
        }
        --m_depth;
    }

private:
    const QString &m_indent;
    const QString &m_lineBreak;
    QString &m_out;
    int m_depth = 0;
};

} // namespace

void FormatSIMISATree(const TrmTreeNonViewNode *node, bool allSiblings, bool withHeader,
                      const QString &indent, const QString &lineBreak, QString &result)
{
    if (!node)
        return;
    QString out;
    if (withHeader) {
        out += node->Owner()->Owner()->Data();
        out += lineBreak;
    }
    Writer w(indent, lineBreak, out);
    // Pre-order walk with an explicit climb instead of recursion: parsed trees
    // may nest 10000 blocks deep.
    for (const TrmTreeNonViewNode *s = node; s; s = allSiblings ? s->GetNextSibling() : nullptr) {
        const TrmTreeNonViewNode *n = s;
        w.enter(n);
        for (;;) {
            if (const TrmTreeNonViewNode *c = n->GetFirstChild()) {
                n = c;
                w.enter(n);
                continue;
            }
            bool done = false;
            for (;;) {
                w.leave(n, node);
                if (n == s) {
                    done = true;
                    break;
                }
                if (const TrmTreeNonViewNode *next = n->GetNextSibling()) {
                    n = next;
                    w.enter(n);
                    break;
                }
                n = n->Parent();
            }
            if (done)
                break;
        }
    }
    // Trim characters up to code 32 at both ends.
    qsizetype a = 0, b = out.size();
    while (a < b && out.at(a).unicode() <= 32)
        ++a;
    while (b > a && out.at(b - 1).unicode() <= 32)
        --b;
    result = (a == 0 && b == out.size()) ? out : out.sliced(a, b - a);
}

QString FormatSIMISATree(const TrmTreeNonViewNode *firstRoot)
{
    QString result;
    FormatSIMISATree(firstRoot, true, true, QStringLiteral("\t"), QStringLiteral("\r\n"), result);
    return result;
}
