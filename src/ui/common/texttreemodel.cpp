// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/texttreemodel.h"

#include "text/trmtreenonview.h"

TTextTreeModel::TTextTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

// The caches are cleared between beginResetModel() and endResetModel(), so no view can be answered
// from the old tree's child lists. `beforeReset` runs after that clearing and before the views ask
// again.
void TTextTreeModel::setTextTree(const TrmCustomTreeNonView *tree, const std::function<void()> &beforeReset)
{
    beginResetModel();
    m_tree = tree;
    m_children.clear();
    m_rows.clear();
    if (beforeReset)
        beforeReset();
    endResetModel();
}

// The cache is looked up first. On a miss, the sibling list is walked once, and the row of every
// child is recorded in m_rows along the way. The key nullptr stands for the roots, and without a
// tree its list is empty.
const QVector<TrmTreeNonViewNode *> &TTextTreeModel::childrenOf(TrmTreeNonViewNode *node) const
{
    auto it = m_children.find(node);
    if (it != m_children.end())
        return *it;
    QVector<TrmTreeNonViewNode *> list;
    // For nullptr with a tree loaded, the walk starts at the tree's first root node instead of a
    // node's first child.
    TrmTreeNonViewNode *first = node ? node->GetFirstChild()
                                     : (m_tree ? m_tree->Items()->GetFirstNode() : nullptr);
    int row = 0;
    for (TrmTreeNonViewNode *c = first; c; c = c->GetNextSibling()) {
        list.append(c);
        m_rows.insert(c, row++);
    }
    return *m_children.insert(node, std::move(list));
}

int TTextTreeModel::rowOf(TrmTreeNonViewNode *node) const
{
    auto it = m_rows.constFind(node);
    if (it != m_rows.constEnd())
        return *it;
    // On a miss, the parent's children are gathered, which fills m_rows for this node and all its
    // siblings at once. A node still not found gets row 0.
    childrenOf(node->Parent());
    return m_rows.value(node, 0);
}

TrmTreeNonViewNode *TTextTreeModel::nodeOf(const QModelIndex &index) const
{
    // Indexes of another model are rejected, so a foreign internal pointer is never cast to a
    // node.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<TrmTreeNonViewNode *>(index.internalPointer());
}

QModelIndex TTextTreeModel::indexOfNode(TrmTreeNonViewNode *node, int column) const
{
    if (!node)
        return {};
    return createIndex(rowOf(node), column, node);
}

QModelIndex TTextTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // The column limit comes from columnCount(), which the subclass gives.
    if (!m_tree || row < 0 || column < 0 || column >= columnCount(parent))
        return {};
    const auto &list = childrenOf(nodeOf(parent));
    if (row >= list.size())
        return {};
    return createIndex(row, column, list.at(row));
}

QModelIndex TTextTreeModel::parent(const QModelIndex &child) const
{
    TrmTreeNonViewNode *node = nodeOf(child);
    // A root has no parent node, so its parent is the invalid index.
    if (!node || !node->Parent())
        return {};
    return indexOfNode(node->Parent());
}

int TTextTreeModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children, so rows under other columns count as none.
    if (!m_tree || parent.column() > 0)
        return 0;
    TrmTreeNonViewNode *node = nodeOf(parent);
    // The counts come from the tree itself, not from the cached lists, so they must match what the
    // sibling walk in childrenOf() finds.
    if (!node)
        return m_tree->Items()->RootCount();
    return node->Count();
}

bool TTextTreeModel::hasChildren(const QModelIndex &parent) const
{
    if (!m_tree || parent.column() > 0)
        return false;
    TrmTreeNonViewNode *node = nodeOf(parent);
    return node ? node->HasChildren() : m_tree->Items()->GetFirstNode() != nullptr;
}
