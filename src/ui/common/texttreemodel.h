// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tree view's model over a text tree (the system's ShowTextTree): one row
// per node, in the tree's order, the node as each row's internal pointer, no
// copy of the tree. Subclasses give the columns, texts and colours. The
// structure view of the main window and the saved-games tree use it.
//
// The tree must stay unchanged while it is shown; setTextTree() (also with
// the same tree after it changed) resets the model.

#include <QAbstractItemModel>
#include <QHash>
#include <QVector>

#include <functional>

class TrmCustomTreeNonView;
class TrmTreeNonViewNode;

class TTextTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TTextTreeModel(QObject *parent = nullptr);

    const TrmCustomTreeNonView *tree() const { return m_tree; }
    // The node of a row of this model, or nullptr.
    TrmTreeNonViewNode *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOfNode(TrmTreeNonViewNode *node, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;

protected:
    // Resets the model onto `tree` (nullptr: empty); `beforeReset` runs
    // inside the reset, for a subclass's own state.
    void setTextTree(const TrmCustomTreeNonView *tree, const std::function<void()> &beforeReset = {});

private:
    // Children of a node (roots for nullptr), gathered once per node on first
    // use so that rows are found without walking sibling lists.
    const QVector<TrmTreeNonViewNode *> &childrenOf(TrmTreeNonViewNode *node) const;
    int rowOf(TrmTreeNonViewNode *node) const;

    const TrmCustomTreeNonView *m_tree = nullptr;
    mutable QHash<TrmTreeNonViewNode *, QVector<TrmTreeNonViewNode *>> m_children;
    mutable QHash<TrmTreeNonViewNode *, int> m_rows;
};
