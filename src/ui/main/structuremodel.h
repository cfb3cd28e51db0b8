#pragma once
// The structure view's model: a live view of a text tree (the walker's
// structure tree or an opened file's tree), one row per node, no copy of the
// tree. Column 0 shows the node's text; column 1 the presence text of the
// element a node carries (walker trees only, nothing for static elements).
// Rows are coloured by the carried element: missing, service, consist.
//
// The tree must stay unchanged while it is shown; setTree() with another tree
// (or nullptr) resets the model.

#include <QAbstractItemModel>
#include <QHash>
#include <QVector>

class TElementInfo;
class TrmCustomTreeNonView;
class TrmTreeNonViewNode;

class TStructModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TStructModel(QObject *parent = nullptr);

    // nodesCarryElements: node data are TElementInfo pointers (walker trees).
    void setTree(const TrmCustomTreeNonView *tree, bool nodesCarryElements);
    const TrmCustomTreeNonView *tree() const { return m_tree; }

    TrmTreeNonViewNode *nodeOf(const QModelIndex &index) const;
    // The element a node carries, or nullptr (also for trees of opened files).
    TElementInfo *elementOf(const QModelIndex &index) const;
    QModelIndex indexOfNode(TrmTreeNonViewNode *node, int column = 0) const;

    // Repaints every row (texts that depend on the language).
    void refreshAll();

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;

private:
    // Children of a node (roots for nullptr), gathered once per node on first
    // use so that rows are found without walking sibling lists.
    const QVector<TrmTreeNonViewNode *> &childrenOf(TrmTreeNonViewNode *node) const;
    int rowOf(TrmTreeNonViewNode *node) const;

    const TrmCustomTreeNonView *m_tree = nullptr;
    bool m_elements = false;
    mutable QHash<TrmTreeNonViewNode *, QVector<TrmTreeNonViewNode *>> m_children;
    mutable QHash<TrmTreeNonViewNode *, int> m_rows;
};
