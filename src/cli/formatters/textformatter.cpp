// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/formatters/textformatter.h"

#include "cli/datanode.h"
#include "cli/dispatcher.h"
#include "cli/formatters/terminaltext.h"

#include <QLocale>

namespace cli {

namespace {

// Integers are checked before the JSON type, so a whole number held as a double prints in full:
// 3000000000 gives "3000000000", not the shortest form "3e+09". Null, array and object values give
// an empty string.
QString scalarText(const DataNode &node)
{
    const QJsonValue &v = node.value();
    if (node.isInteger())
        return QString::number(v.toInteger());
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::String:
        return visibleText(v.toString(), TerminalLayout::Field);
    default:
        return QString();
    }
}

// Takes the first case that applies. Shown fields are each escaped, so an embedded tab cannot add
// a column, and are joined by tabs. Otherwise the shown text is escaped in Lines layout. Otherwise
// a scalar gives its own text. Otherwise the in-text children's row texts are built recursively
// and joined by the separator. Padding only adds trailing spaces, and longer text is never cut.
QString rowText(const DataNode &node)
{
    QString text;
    if (node.hasText() && !node.shownFields().isEmpty()) {
        QStringList fields;
        for (const QString &field : node.shownFields())
            fields.append(visibleText(field, TerminalLayout::Field));
        text = fields.join(u'\t');
    } else if (node.hasText()) {
        text = visibleText(node.shownText(), TerminalLayout::Lines);
    } else if (node.type() == DataNode::Type::Scalar) {
        text = scalarText(node);
    } else {
        QStringList parts;
        for (const auto &[key, child] : node.children())
            if (child.inText())
                parts.append(rowText(child));
        text = parts.join(node.separator());
    }
    return text.leftJustified(node.minimumWidth());
}

void appendLines(const DataNode &node, const QString &prefix, QString *out)
{
    if (node.isNull() || !node.inText())
        return;
    if (node.type() == DataNode::Type::Scalar || node.textLayout() == DataNode::TextLayout::Row) {
        *out += prefix + rowText(node) + u'\n';
        return;
    }
    // Prefixes accumulate down the tree, so a keyed object inside a keyed object gives lines like
    // "outer<TAB>inner<TAB>value". A label wins over the key, and the children of an unkeyed node
    // get no prefix of their own.
    for (const auto &[key, child] : node.children()) {
        QString childPrefix = prefix;
        if (child.hasLabel())
            childPrefix += visibleText(child.labelText(), TerminalLayout::Field) + u'\t';
        else if (node.isKeyed())
            childPrefix += visibleText(key, TerminalLayout::Field) + u'\t';
        appendLines(child, childPrefix, out);
    }
}

} // namespace

QString TextFormatter::format(const DataNode &report)
{
    QString text;
    appendLines(report, QString(), &text);
    return text;
}

// A document skips formatting entirely. A report flagged as an error goes to stderr, and
// everything else goes to stdout.
void TextFormatter::write(const DataNode &report)
{
    if (report.isDocument())
        outDocument(report.shownText());
    else if (report.isErrorInText())
        err(format(report));
    else
        out(format(report));
}

} // namespace cli
