// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/saves/saveslistmodel.h"

#include "operations/saves/savedgames.h"
#include "ui/common/sharedcolors.h"

#include <QColor>

TSavesListModel::TSavesListModel(const QList<TSavedData *> &rows, QObject *parent)
    : ListTableModel(rows, parent)
{
    // Sets the header titles at construction, so the header has texts before any language change.
    retranslate();
}

void TSavesListModel::retranslate()
{
    // Six English fallbacks in column order, looked up under this key prefix.
    translateTitles(QStringLiteral("TfrmSaves.VSTList.col"),
                    {"Route", "Activity", "Date/time", "Size, KB", "Extension", "Activity state"});
    refreshRows();
}

TSavedData *TSavesListModel::rowData(int row) const
{
    // Checks the row against both rowCount and the list itself; any row outside either gives null.
    return row >= 0 && row < rowCount() && row < m_list.size() ? m_list.at(row) : nullptr;
}

QVariant TSavesListModel::itemData(TSavedData *const &d, const QModelIndex &index, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return TSavedGames::ListText(d, index.column());
    case Qt::BackgroundRole:
        // A broken save gets the light red background; every other row keeps the view's default.
        return d->broken() ? QVariant(QColor::fromRgb(clMissingRow)) : QVariant();
    case Qt::ToolTipRole:
        // The tooltip shows the name problem when there is one, and the save's file path
        // otherwise.
        return d->NameProblem.isEmpty() ? TSavedGames::FileOf(d) : d->NameProblem;
    case Qt::TextAlignmentRole:
        // Only column 3, the size in KB, is right-aligned so the numbers line up.
        return index.column() == 3 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}
