#include "ui/main/structuremodel.h"

#include "activity/walk/actwalker.h"
#include "core/msts/mstsvalues.h"
#include "core/i18n/messages.h"
#include "text/trmtreenonview.h"
#include "ui/common/rowcolors.h"
#include "ui/common/windowtexts.h"

TStructModel::TStructModel(QObject *parent) : QAbstractItemModel(parent) {}

void TStructModel::setTree(const TrmCustomTreeNonView *tree, bool nodesCarryElements)
{
    beginResetModel();
    m_tree = tree;
    m_elements = nodesCarryElements;
    m_children.clear();
    m_rows.clear();
    endResetModel();
}

void TStructModel::refreshAll()
{
    // Texts change, the shape does not: a layout change repaints every row.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

const QVector<TrmTreeNonViewNode *> &TStructModel::childrenOf(TrmTreeNonViewNode *node) const
{
    auto it = m_children.find(node);
    if (it != m_children.end())
        return *it;
    QVector<TrmTreeNonViewNode *> list;
    TrmTreeNonViewNode *first = node ? node->GetFirstChild()
                                     : (m_tree ? m_tree->Items()->GetFirstNode() : nullptr);
    int row = 0;
    for (TrmTreeNonViewNode *c = first; c; c = c->GetNextSibling()) {
        list.append(c);
        m_rows.insert(c, row++);
    }
    return *m_children.insert(node, std::move(list));
}

int TStructModel::rowOf(TrmTreeNonViewNode *node) const
{
    auto it = m_rows.constFind(node);
    if (it != m_rows.constEnd())
        return *it;
    childrenOf(node->Parent());
    return m_rows.value(node, 0);
}

TrmTreeNonViewNode *TStructModel::nodeOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<TrmTreeNonViewNode *>(index.internalPointer());
}

TElementInfo *TStructModel::elementOf(const QModelIndex &index) const
{
    if (!m_elements)
        return nullptr;
    TrmTreeNonViewNode *node = nodeOf(index);
    return node ? static_cast<TElementInfo *>(node->Data()) : nullptr;
}

QModelIndex TStructModel::indexOfNode(TrmTreeNonViewNode *node, int column) const
{
    if (!node)
        return {};
    return createIndex(rowOf(node), column, node);
}

QModelIndex TStructModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!m_tree || row < 0 || column < 0 || column > 1)
        return {};
    const auto &list = childrenOf(nodeOf(parent));
    if (row >= list.size())
        return {};
    return createIndex(row, column, list.at(row));
}

QModelIndex TStructModel::parent(const QModelIndex &child) const
{
    TrmTreeNonViewNode *node = nodeOf(child);
    if (!node || !node->Parent())
        return {};
    return indexOfNode(node->Parent());
}

int TStructModel::rowCount(const QModelIndex &parent) const
{
    if (!m_tree || parent.column() > 0)
        return 0;
    TrmTreeNonViewNode *node = nodeOf(parent);
    if (!node)
        return m_tree->Items()->RootCount();
    return node->Count();
}

bool TStructModel::hasChildren(const QModelIndex &parent) const
{
    if (!m_tree || parent.column() > 0)
        return false;
    TrmTreeNonViewNode *node = nodeOf(parent);
    return node ? node->HasChildren() : m_tree->Items()->GetFirstNode() != nullptr;
}

int TStructModel::columnCount(const QModelIndex &) const
{
    return 2;
}

QVariant TStructModel::data(const QModelIndex &index, int role) const
{
    TrmTreeNonViewNode *node = nodeOf(index);
    if (!node)
        return {};
    const TElementInfo *el = elementOf(index);
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return node->Text();
        if (el && !el->Static)
            return el->Exists ? sMainTreeCapOK : sMainTreeCapMissing;
        return {};
    case Qt::BackgroundRole:
        return elementRowBrush(el);
    case Qt::TextAlignmentRole:
        if (index.column() == 1)
            return int(Qt::AlignCenter);
        return {};
    default:
        return {};
    }
}

QVariant TStructModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? windowtexts::text("TfrmMain.VST.col0", QStringLiteral("Structure"))
                        : windowtexts::text("TfrmMain.VST.col1", QStringLiteral("Presence"));
}
