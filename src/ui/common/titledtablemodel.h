// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table models of the list windows. TitledTableModel: the column titles
// set from the window texts (and set again on a language change); its
// columns are its titles. ListTableModel: the rows of a list the window
// owns, read where they are (no copies).

#include "ui/common/windowtexts.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <initializer_list>

class TitledTableModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setTitles(const QStringList &titles)
    {
        const bool changed = titles.size() != m_titles.size();
        if (changed)
            beginResetModel();
        m_titles = titles;
        if (changed)
            endResetModel();
        else
            emit headerDataChanged(Qt::Horizontal, 0, qMax(0, int(m_titles.size()) - 1));
    }
    // The titles of the window-text keys `key` + column number, with the
    // English `fallback` of each column.
    void translateTitles(const QString &key, std::initializer_list<const char *> fallback)
    {
        QStringList titles;
        for (const char *text : fallback)
            titles << windowtexts::text(key + QString::number(titles.size()), QLatin1String(text));
        setTitles(titles);
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_titles.size());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_titles.size())
            return m_titles.at(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // Repaints every row (marks or language changed).
    void refreshRows()
    {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, qMax(0, columnCount() - 1)));
    }

private:
    QStringList m_titles;
};

// `List` is any indexed list (QList, std::vector) of records or pointers. The
// model shows as many rows as the list had at the last reset, so a list that
// changes between resets (while it fills) shows no stale rows.
template <typename List>
class ListTableModel : public TitledTableModel
{
public:
    using Item = typename List::value_type;

    ListTableModel(const List &list, QObject *parent) : TitledTableModel(parent), m_list(list) {}

    // Shows the list as it is now.
    void reset()
    {
        beginResetModel();
        m_rows = int(m_list.size());
        endResetModel();
    }
    // Shows no rows (until the next reset).
    void clear()
    {
        beginResetModel();
        m_rows = 0;
        endResetModel();
    }
    // Around a change of the list's order or contents.
    void beginReset() { beginResetModel(); }
    void endReset()
    {
        m_rows = int(m_list.size());
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows || index.row() >= int(m_list.size()))
            return {};
        return itemData(m_list[index.row()], index, role);
    }

protected:
    virtual QVariant itemData(const Item &item, const QModelIndex &index, int role) const = 0;

    const List &m_list;

private:
    int m_rows = 0;
};
