#include "ui/tables/tablemodel.h"

#include <QColor>

namespace tables {

namespace {
// Every other row, from the first, is cream.
const QColor Stripe(255, 251, 240);
} // namespace

TableModel::TableModel(Cells cells, QIcon rowIcon, QObject *parent)
    : QAbstractTableModel(parent), m_cells(std::move(cells)), m_icon(std::move(rowIcon))
{
}

void TableModel::reset(int rows, const QStringList &titles)
{
    beginResetModel();
    m_rows = rows;
    m_titles = titles;
    endResetModel();
}

void TableModel::setTitles(const QStringList &titles)
{
    m_titles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, int(m_titles.size()) - 1));
}

int TableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_cells(index.row()).value(index.column());
    case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(m_icon) : QVariant();
    case Qt::BackgroundRole:
        return index.row() % 2 == 0 ? QVariant(Stripe) : QVariant();
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    return {};
}

} // namespace tables
