#pragma once
// The saved-games tree view's model: a live view of the window's shown tree
// (route folder, activity, month, file), one row per node, no copy. The texts
// are TSavedGames::TreeText; activity rows are light green when the activity
// exists and light red when it does not; saves with an impossible date are
// light red too.
//
// The tree must stay unchanged while it is shown; setTree() (also with the
// same tree after it changed) resets the model.

#include <QAbstractItemModel>
#include <QHash>
#include <QSet>
#include <QVector>

class TrmCustomTreeNonView;
class TrmTreeNonViewNode;

class TSavesTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TSavesTreeModel(QObject *parent = nullptr);

    void setTree(const TrmCustomTreeNonView *tree);
    TrmTreeNonViewNode *nodeOf(const QModelIndex &index) const;
    // Folder rows show an open folder while expanded.
    void setExpanded(const QModelIndex &index, bool expanded);
    // Repaints every row and the header (texts that follow the language).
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
    mutable QHash<TrmTreeNonViewNode *, QVector<TrmTreeNonViewNode *>> m_children;
    mutable QHash<TrmTreeNonViewNode *, int> m_rows;
    QSet<TrmTreeNonViewNode *> m_expanded;
};
