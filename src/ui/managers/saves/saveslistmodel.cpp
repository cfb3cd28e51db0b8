#include "ui/managers/saves/saveslistmodel.h"

#include "core/msts/sharedcolors.h"
#include "operations/saves/savedgames.h"
#include "ui/common/windowtexts.h"

#include <QColor>

TSavesListModel::TSavesListModel(const QList<TSavedData *> *rows, QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows)
{
}

void TSavesListModel::reset()
{
    beginResetModel();
    endResetModel();
}

void TSavesListModel::refreshAll()
{
    emit headerDataChanged(Qt::Horizontal, 0, TSavedGames::ListColumns - 1);
    if (!m_rows->isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows->size()) - 1, TSavedGames::ListColumns - 1));
}

TSavedData *TSavesListModel::rowData(int row) const
{
    return row >= 0 && row < m_rows->size() ? m_rows->at(row) : nullptr;
}

int TSavesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows->size());
}

int TSavesListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TSavedGames::ListColumns;
}

QVariant TSavesListModel::data(const QModelIndex &index, int role) const
{
    const TSavedData *d = index.isValid() ? rowData(index.row()) : nullptr;
    if (!d)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return TSavedGames::ListText(d, index.column());
    case Qt::BackgroundRole:
        return d->broken() ? QVariant(QColor::fromRgb(clMissingRow)) : QVariant();
    case Qt::ToolTipRole:
        return d->NameProblem.isEmpty() ? TSavedGames::FileOf(d) : d->NameProblem;
    case Qt::TextAlignmentRole:
        return index.column() == 3 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

QVariant TSavesListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= TSavedGames::ListColumns)
        return {};
    static const char *const fallback[TSavedGames::ListColumns] = {"Route", "Activity", "Date/time",
                                                                   "Size, KB", "Extension", "Activity state"};
    return windowtexts::text(QStringLiteral("TfrmSaves.VSTList.col%1").arg(section),
                             QLatin1String(fallback[section]));
}
