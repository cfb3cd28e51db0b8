// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/structuremodel.h"

#include "activity/walk/actwalker.h"
#include "core/msts/mstsvalues.h"
#include "core/i18n/messages.h"
#include "text/trmtreenonview.h"
#include "ui/common/rowcolors.h"
#include "ui/common/windowtexts.h"

TStructModel::TStructModel(QObject *parent) : TTextTreeModel(parent) {}

void TStructModel::setTree(const TrmCustomTreeNonView *tree, bool nodesCarryElements)
{
    // The element flag is set from the callback given to setTextTree, not before the call.
    setTextTree(tree, [&] { m_elements = nodesCarryElements; });
}

void TStructModel::refreshAll()
{
    // Texts change, the shape does not: a layout change repaints every row.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
    // Sections 0 to 1 cover both columns, so both header captions are read again.
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

TElementInfo *TStructModel::elementOf(const QModelIndex &index) const
{
    // Nodes of opened files' trees carry no TElementInfo, so the flag guards the cast below.
    if (!m_elements)
        return nullptr;
    TrmTreeNonViewNode *node = nodeOf(index);
    return node ? static_cast<TElementInfo *>(node->Data()) : nullptr;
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
        // Column 1 shows a presence text only for non-static elements; static elements and nodes
        // without an element stay blank.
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
    // Only horizontal display headers have text; row headers and other roles get none.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? windowtexts::text("TfrmMain.VST.col0", QStringLiteral("Structure"))
                        : windowtexts::text("TfrmMain.VST.col1", QStringLiteral("Presence"));
}
