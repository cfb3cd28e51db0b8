// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/saves/savestreemodel.h"

#include "ui/common/sharedcolors.h"
#include "operations/saves/savedgames.h"
#include "ui/common/windowtexts.h"
#include "ui/managers/saves/savesimages.h"
#include "text/trmtreenonview.h"

#include <QColor>

TSavesTreeModel::TSavesTreeModel(QObject *parent) : TTextTreeModel(parent) {}

void TSavesTreeModel::setTree(const TrmCustomTreeNonView *tree)
{
    // The callback handed to setTextTree empties m_expanded, because its node pointers refer to
    // the tree being replaced.
    setTextTree(tree, [this] { m_expanded.clear(); });
}

void TSavesTreeModel::setExpanded(const QModelIndex &index, bool expanded)
{
    // An index without a node changes nothing and emits nothing.
    TrmTreeNonViewNode *node = nodeOf(index);
    if (!node)
        return;
    if (expanded)
        m_expanded.insert(node);
    else
        m_expanded.remove(node);
    // Only column 0 carries an icon, so only that cell of the row is repainted.
    const QModelIndex first = index.siblingAtColumn(0);
    emit dataChanged(first, first, {Qt::DecorationRole});
}

void TSavesTreeModel::refreshAll()
{
    // Header titles first, then a layout change, so the views fetch the texts of every row again.
    emit headerDataChanged(Qt::Horizontal, 0, TSavedGames::TreeColumns - 1);
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

int TSavesTreeModel::columnCount(const QModelIndex &) const
{
    return TSavedGames::TreeColumns;
}

QVariant TSavesTreeModel::data(const QModelIndex &index, int role) const
{
    TrmTreeNonViewNode *node = nodeOf(index);
    // A node without data gives nothing in any role.
    const auto *d = node ? static_cast<const TSavedData *>(node->Data()) : nullptr;
    if (!d)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return TSavedGames::TreeText(node, index.column());
    case Qt::DecorationRole:
        if (index.column() != 0)
            return {};
        // The open image shows only while the node is expanded and has children; an expanded leaf
        // keeps its closed image.
        return savesimages::icon(m_expanded.contains(node) && node->HasChildren() ? d->ImIndexExp
                                                                                 : d->ImIndexCol);
    case Qt::BackgroundRole:
        // Activity rows are green or red by whether the activity exists, file rows red when
        // invalid or badly named, and the other rows are left uncoloured.
        if (d->ItemType == sitActivity)
            return QColor::fromRgb(d->ActivityExists ? clMarkedRow : clMissingRow);
        if (d->ItemType == sitFile && (!d->Valid || !d->NameProblem.isEmpty()))
            return QColor::fromRgb(clMissingRow);
        return {};
    case Qt::ToolTipRole:
        // Only file rows have a tooltip.
        if (d->ItemType != sitFile)
            return {};
        return d->NameProblem.isEmpty() ? TSavedGames::FileOf(d) : d->NameProblem;
    default:
        return {};
    }
}

QVariant TSavesTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles within the column range have a text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= TSavedGames::TreeColumns)
        return {};
    static const char *const fallback[TSavedGames::TreeColumns] = {"Structure", "Date/time", "Size, KB",
                                                                   "Extension", "Activity state"};
    // The key for section 2 is "TfrmSaves.VST.col2", with "Size, KB" as its fallback.
    return windowtexts::text(QStringLiteral("TfrmSaves.VST.col%1").arg(section), QLatin1String(fallback[section]));
}
