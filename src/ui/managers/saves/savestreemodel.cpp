#include "ui/managers/saves/savestreemodel.h"

#include "core/msts/sharedcolors.h"
#include "operations/saves/savedgames.h"
#include "ui/common/windowtexts.h"
#include "ui/managers/saves/savesimages.h"

#include <QColor>

TSavesTreeModel::TSavesTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

void TSavesTreeModel::setTree(const TrmCustomTreeNonView *tree)
{
    beginResetModel();
    m_tree = tree;
    m_children.clear();
    m_rows.clear();
    m_expanded.clear();
    endResetModel();
}

TrmTreeNonViewNode *TSavesTreeModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<TrmTreeNonViewNode *>(index.internalPointer()) : nullptr;
}

void TSavesTreeModel::setExpanded(const QModelIndex &index, bool expanded)
{
    TrmTreeNonViewNode *node = nodeOf(index);
    if (!node)
        return;
    if (expanded)
        m_expanded.insert(node);
    else
        m_expanded.remove(node);
    const QModelIndex first = createIndex(index.row(), 0, node);
    emit dataChanged(first, first, {Qt::DecorationRole});
}

void TSavesTreeModel::refreshAll()
{
    emit headerDataChanged(Qt::Horizontal, 0, TSavedGames::TreeColumns - 1);
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

const QVector<TrmTreeNonViewNode *> &TSavesTreeModel::childrenOf(TrmTreeNonViewNode *node) const
{
    auto it = m_children.find(node);
    if (it != m_children.end())
        return *it;
    QVector<TrmTreeNonViewNode *> list;
    TrmTreeNonViewNode *c = node ? node->GetFirstChild() : (m_tree ? m_tree->Items()->GetFirstNode() : nullptr);
    for (; c; c = c->GetNextSibling()) {
        m_rows.insert(c, int(list.size()));
        list.append(c);
    }
    return *m_children.insert(node, list);
}

int TSavesTreeModel::rowOf(TrmTreeNonViewNode *node) const
{
    auto it = m_rows.constFind(node);
    if (it != m_rows.constEnd())
        return *it;
    childrenOf(node->Parent());
    return m_rows.value(node, 0);
}

QModelIndex TSavesTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!m_tree || column < 0 || column >= TSavedGames::TreeColumns || row < 0)
        return {};
    const QVector<TrmTreeNonViewNode *> &children = childrenOf(nodeOf(parent));
    return row < children.size() ? createIndex(row, column, children.at(row)) : QModelIndex();
}

QModelIndex TSavesTreeModel::parent(const QModelIndex &child) const
{
    TrmTreeNonViewNode *node = nodeOf(child);
    TrmTreeNonViewNode *p = node ? node->Parent() : nullptr;
    return p ? createIndex(rowOf(p), 0, p) : QModelIndex();
}

int TSavesTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!m_tree || (parent.isValid() && parent.column() != 0))
        return 0;
    TrmTreeNonViewNode *node = nodeOf(parent);
    return node ? node->Count() : m_tree->Items()->RootCount();
}

bool TSavesTreeModel::hasChildren(const QModelIndex &parent) const
{
    if (!m_tree || (parent.isValid() && parent.column() != 0))
        return false;
    TrmTreeNonViewNode *node = nodeOf(parent);
    return node ? node->HasChildren() : m_tree->Items()->RootCount() > 0;
}

int TSavesTreeModel::columnCount(const QModelIndex &) const
{
    return TSavedGames::TreeColumns;
}

QVariant TSavesTreeModel::data(const QModelIndex &index, int role) const
{
    TrmTreeNonViewNode *node = nodeOf(index);
    const auto *d = node ? static_cast<const TSavedData *>(node->Data()) : nullptr;
    if (!d)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return TSavedGames::TreeText(node, index.column());
    case Qt::DecorationRole:
        if (index.column() != 0)
            return {};
        return savesimages::icon(m_expanded.contains(node) && node->HasChildren() ? d->ImIndexExp
                                                                                 : d->ImIndexCol);
    case Qt::BackgroundRole:
        if (d->ItemType == sitActivity)
            return QColor::fromRgb(d->Data3 ? clMarkedRow : clMissingRow);
        if (d->ItemType == sitFile && !d->Valid)
            return QColor::fromRgb(clMissingRow);
        return {};
    case Qt::ToolTipRole:
        return d->ItemType == sitFile ? TSavedGames::FileOf(d) : QVariant();
    default:
        return {};
    }
}

QVariant TSavesTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= TSavedGames::TreeColumns)
        return {};
    static const char *const fallback[TSavedGames::TreeColumns] = {"Structure", "Date/time", "Size, KB",
                                                                   "Extension", "Activity state"};
    return windowtexts::text(QStringLiteral("TfrmSaves.VST.col%1").arg(section), QLatin1String(fallback[section]));
}
