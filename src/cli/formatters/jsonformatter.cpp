// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/formatters/jsonformatter.h"

#include "cli/datanode.h"
#include "cli/dispatcher.h"
#include "cli/formatters/terminaltext.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace cli {

namespace {

// Qt's own text for numbers and strings, so both layouts escape and round as
// QJsonDocument does; it leaves DEL, C1 and the bidirectional marks as they
// are, which a terminal must not get raw.
QByteArray scalarJson(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return escapeJsonControls(array.mid(1, array.size() - 2));
}

void appendValue(const DataNode &node, int indent, bool compact, QByteArray *json)
{
    if (node.type() == DataNode::Type::Scalar) {
        *json += scalarJson(node.value());
        return;
    }
    const bool object = node.type() == DataNode::Type::Object;
    const QByteArray inner(4 * (indent + 1), ' ');
    *json += object ? '{' : '[';
    if (!compact)
        *json += '\n';
    bool first = true;
    for (const auto &[key, child] : node.children()) {
        if (!child.inJson())
            continue;
        if (!first)
            *json += compact ? ", " : ",\n";
        first = false;
        if (!compact)
            *json += inner;
        if (object)
            *json += scalarJson(key) + ": ";
        appendValue(child, indent + 1, compact, json);
    }
    if (!compact) {
        if (!first)
            *json += '\n';
        *json += QByteArray(4 * indent, ' ');
    }
    *json += object ? '}' : ']';
}

} // namespace

QByteArray JsonFormatter::indented(const DataNode &report)
{
    QByteArray json;
    appendValue(report, 0, false, &json);
    return json + '\n';
}

QByteArray JsonFormatter::oneLine(const DataNode &item)
{
    QByteArray json;
    appendValue(item, 0, true, &json);
    return json + '\n';
}

void JsonFormatter::write(const DataNode &report)
{
    out(QString::fromUtf8(indented(report)));
}

void JsonFormatter::writeItem(const DataNode &item)
{
    out(QString::fromUtf8(oneLine(item)));
}

} // namespace cli
