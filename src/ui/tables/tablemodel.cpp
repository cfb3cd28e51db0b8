// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tables/tablemodel.h"

#include "ui/common/sharedcolors.h"

#include <QColor>

namespace tables {

TableModel::TableModel(Cells cells, QIcon rowIcon, QObject *parent)
    : TitledTableModel(parent), m_cells(std::move(cells)), m_icon(std::move(rowIcon))
{
}

void TableModel::reset(int rows, const QStringList &titles)
{
    // The row count changes between begin and end of the reset so attached views ask for
    // everything again; titles follow afterwards.
    beginResetModel();
    m_rows = rows;
    endResetModel();
    setTitles(titles);
}

int TableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    // Rows at or past m_rows are answered empty, so the cell function is never asked for a row
    // outside the count.
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The tooltip repeats the cell text; a column past the returned list gets an empty string
        // from value().
        return m_cells(index.row()).value(index.column());
    case Qt::DecorationRole:
        // Only column 0 carries the row icon.
        return index.column() == 0 ? QVariant(m_icon) : QVariant();
    case Qt::BackgroundRole:
        // Every other row, from the first, is cream.
        return index.row() % 2 == 0 ? QVariant(QColor::fromRgb(clCreamRow)) : QVariant();
    default:
        return {};
    }
}

} // namespace tables
