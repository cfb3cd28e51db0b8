// SPDX-License-Identifier: GPL-3.0-or-later
// The tree written out as text: the path list (the tree command, the
// clipboard, the diagnostic files) and the dump of the path index.

#include "text/trmtreenonview.h"

#include "text/atomicsave.h"
#include "text/textcodec.h"

#include <QBuffer>

#include <vector>

bool TrmCustomTreeNonView::WritePathList(const std::function<bool(QStringView)> &sink,
                                         QStringView lineBreak, bool isIdentity) const
{
    // Paths are built incrementally: each node's path is its parent's plus one
    // segment, so the whole list costs what it prints.
    constexpr qsizetype chunk = 64 * 1024;
    QString out;
    QString path;
    std::vector<qsizetype> lengths{0};
    size_t level = 0;
    for (TrmTreeNonViewNode *n = m_nodes.GetFirstNode(); n;) {
        path.truncate(lengths[level]);
        path += m_sepChar;
        if (isIdentity)
            path += QString::number(reinterpret_cast<quintptr>(n));
        else
            path += n->TextView();
        if (lengths.size() < level + 2)
            lengths.resize(level + 2);
        lengths[level + 1] = path.size();
        out += path;
        out += lineBreak;
        if (out.size() >= chunk) {
            if (!sink(out))
                return false;
            out.clear();
        }
        // Pre-order, keeping count of the depth.
        if (TrmTreeNonViewNode *c = n->GetFirstChild()) {
            n = c;
            ++level;
            continue;
        }
        while (n && !n->GetNextSibling()) {
            n = n->Parent();
            --level;
        }
        if (n)
            n = n->GetNextSibling();
    }
    return out.isEmpty() || sink(out);
}

QString TrmCustomTreeNonView::PathListText(bool isIdentity) const
{
    QString text;
    WritePathList([&](QStringView piece) {
        text += piece;
        return true;
    }, u"\r\n", isIdentity);
    return text;
}

bool TrmCustomTreeNonView::SaveToStream(QIODevice *stream, bool isIdentity) const
{
    if (!stream)
        return false;
    return WritePathList([&](QStringView piece) {
        const QByteArray bytes = EncodeAnsi(piece.toString());
        return stream->write(bytes) == bytes.size();
    }, u"\r\n", isIdentity);
}

bool TrmCustomTreeNonView::SaveToFile(const QString &fileName) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return SaveToStream(&buffer, false) && saveFileAtomically(fileName, buffer.data());
}

bool TrmTreeNonViewNodes::DumpHash(const QString &fileName) const
{
    QString text;
    for (const TrmHashData &e : HashList())
        text += QString::number(e.Hash) + u'\t' + e.Node->NodePath() + QStringLiteral("\r\n");
    return saveFileAtomically(fileName, EncodeAnsi(text));
}
