// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a command reports: an ordered tree of values that the text and the JSON
// formatter both render. Fields keep the order they were added in, because the
// README documents the JSON keys in a fixed order (QJsonObject would sort them).
// Besides the values a node carries how the text formatter shows it; the JSON
// formatter ignores that.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace cli {

class DataNode
{
public:
    enum class Type { Scalar, List, Object };
    // How a list or an object is shown as text: one line per item or field, or
    // all of them on one line joined by a separator.
    enum class TextLayout { Lines, Row };
    // Where a node goes: both outputs, or only one of them.
    enum class Shown { Both, TextOnly, JsonOnly };

    DataNode() = default;                      // JSON null; no text line
    DataNode(const QJsonValue &value);         // a scalar (bool, number, string, null)
    DataNode(const QString &text) : DataNode(QJsonValue(text)) {}
    DataNode(const char16_t *text) : DataNode(QString::fromUtf16(text)) {}
    DataNode(bool value) : DataNode(QJsonValue(value)) {}
    DataNode(int value);  // shown as text without a fraction or exponent
    DataNode(double value) : DataNode(QJsonValue(value)) {}

    // Empty containers; their text layout defaults to one line joined by tabs.
    static DataNode list();
    static DataNode object();
    // A list of strings; a list of the numbers of an array.
    static DataNode textList(const QStringList &texts);
    template <typename Array> static DataNode numbers(const Array &values)
    {
        DataNode node = list();
        for (const auto v : values)
            node.append(v);
        return node;
    }

    // Adds a field (objects) or an item (lists); returns the node added.
    DataNode &add(const QString &key, DataNode value);
    DataNode &append(DataNode value);

    // Text presentation, chained: dataNode.text(u"flip").width(8).
    DataNode &text(const QString &shownAs);   // the text instead of the value's own
    // The same, as fields joined by tabs; names belong here rather than in
    // text(), so that a tab or line break inside one is shown, not laid out.
    DataNode &textFields(const QStringList &fields);
    DataNode &width(int minimum);             // padded with blanks on the right
    DataNode &label(const QString &label);    // text lines of this field start "label<TAB>"
    DataNode &lines();                        // one text line per item or field
    DataNode &row(const QString &separator);  // one text line, joined by separator
    DataNode &keyed();                        // fields shown with their keys as labels
    DataNode &textOnly();
    DataNode &jsonOnly();
    DataNode &errorInText();                  // its text lines go to stderr
    // Its text() is a document (a file's text, CR LF kept): written as it is
    // unless stdout is a terminal, without a line feed added.
    DataNode &document();

    Type type() const { return m_type; }
    const QJsonValue &value() const { return m_value; }
    const QList<std::pair<QString, DataNode>> &children() const { return m_children; }
    bool isNull() const { return m_type == Type::Scalar && m_value.isNull(); }
    bool isInteger() const { return m_integer; }
    bool isErrorInText() const { return m_errorInText; }
    bool isDocument() const { return m_document; }
    bool inText() const { return m_shown != Shown::JsonOnly; }
    bool inJson() const { return m_shown != Shown::TextOnly; }
    TextLayout textLayout() const { return m_layout; }
    const QString &separator() const { return m_separator; }
    bool isKeyed() const { return m_keyed; }
    bool hasLabel() const { return m_hasLabel; }
    const QString &labelText() const { return m_label; }
    bool hasText() const { return m_hasText; }
    const QString &shownText() const { return m_text; }
    const QStringList &shownFields() const { return m_fields; }
    int minimumWidth() const { return m_width; }

private:
    Type m_type = Type::Scalar;
    QJsonValue m_value;
    QList<std::pair<QString, DataNode>> m_children; // keys empty in lists
    TextLayout m_layout = TextLayout::Row;
    QString m_separator = QStringLiteral("\t");
    Shown m_shown = Shown::Both;
    bool m_keyed = false;
    bool m_integer = false;
    bool m_errorInText = false;
    bool m_document = false;
    bool m_hasLabel = false;
    QString m_label;
    bool m_hasText = false;
    QString m_text;
    QStringList m_fields; // text() fields, when given so
    int m_width = 0;
};

} // namespace cli
