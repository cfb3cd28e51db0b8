// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/datanode.h"

namespace cli {

DataNode::DataNode(const QJsonValue &value) : m_value(value) {}

// The integer flag lets the text formatter print 3 as "3" rather than as a double.
DataNode::DataNode(int value) : m_value(value), m_integer(true) {}

// Only the type changes from the default, so a new list or object keeps the Row layout with a tab
// separator until lines() or row() changes it.
DataNode DataNode::list()
{
    DataNode node;
    node.m_type = Type::List;
    return node;
}

DataNode DataNode::object()
{
    DataNode node;
    node.m_type = Type::Object;
    return node;
}

DataNode DataNode::textList(const QStringList &texts)
{
    DataNode node = list();
    for (const QString &t : texts)
        node.append(t);
    return node;
}

// The returned reference points into m_children, so it stays valid only until the next add or
// append on this node, which may reallocate the list.
DataNode &DataNode::add(const QString &key, DataNode value)
{
    Q_ASSERT(m_type == Type::Object);
    m_children.append({key, std::move(value)});
    return m_children.last().second;
}

// List items are stored with an empty key, which the JSON formatter never writes for lists.
DataNode &DataNode::append(DataNode value)
{
    Q_ASSERT(m_type == Type::List);
    m_children.append({QString(), std::move(value)});
    return m_children.last().second;
}

// text() and textFields() clear each other's data, so whichever is called last decides the text.
DataNode &DataNode::text(const QString &shownAs)
{
    m_hasText = true;
    m_text = shownAs;
    m_fields.clear();
    return *this;
}

DataNode &DataNode::textFields(const QStringList &fields)
{
    m_hasText = true;
    m_text.clear();
    m_fields = fields;
    return *this;
}

DataNode &DataNode::width(int minimum)
{
    m_width = minimum;
    return *this;
}

DataNode &DataNode::label(const QString &label)
{
    m_hasLabel = true;
    m_label = label;
    return *this;
}

DataNode &DataNode::lines()
{
    m_layout = TextLayout::Lines;
    return *this;
}

DataNode &DataNode::row(const QString &separator)
{
    m_layout = TextLayout::Row;
    m_separator = separator;
    return *this;
}

DataNode &DataNode::keyed()
{
    m_keyed = true;
    return *this;
}

DataNode &DataNode::textOnly()
{
    m_shown = Shown::TextOnly;
    return *this;
}

DataNode &DataNode::jsonOnly()
{
    m_shown = Shown::JsonOnly;
    return *this;
}

DataNode &DataNode::errorInText()
{
    m_errorInText = true;
    return *this;
}

DataNode &DataNode::document()
{
    m_document = true;
    return *this;
}

} // namespace cli
