// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file list's model: one row per element of the walker's flat list, no
// copy of it. Columns: present mark, name, path, kind. The rows keep their own
// order (sorting by a column reorders the rows, not the walker's list, whose
// positions its file cache refers to); every command that walks "the list"
// walks it in row order through elementAt().

#include <QAbstractTableModel>
#include <QList>
#include <QVector>

class TElementInfo;

class TMainListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { colExists, colName, colPath, colType, ColumnCount };

    explicit TMainListModel(QObject *parent = nullptr);

    // The walker's flat list (not owned; nullptr for none). Rows in list order.
    void setList(const QList<TElementInfo *> *list);
    void clear() { setList(nullptr); }

    TElementInfo *elementAt(int row) const;
    // Elements in row order.
    QList<TElementInfo *> elements() const;

    // Sorts the rows by a column, descending when `descending`: quicksort with
    // the middle element as pivot (not stable), names compared without regard
    // to case by the user's locale; the presence column puts missing first.
    void sortRows(int column, bool descending);
    // Repaints every row (existence or language changed).
    void refreshAll();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Negative, zero or positive as a sorts before, with or after b by column.
    static int compare(const TElementInfo *a, const TElementInfo *b, int column);

private:
    const QList<TElementInfo *> *m_list = nullptr;
    QVector<int> m_order; // row -> position in the list
};
