// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The structure view's model: a live view of a text tree (the walker's
// structure tree or an opened file's tree), one row per node, no copy of the
// tree. Column 0 shows the node's text; column 1 the presence text of the
// element a node carries (walker trees only, nothing for static elements).
// Rows are coloured by the carried element: missing, service, consist.
//
// The tree must stay unchanged while it is shown; setTree() with another tree
// (or nullptr) resets the model.

#include "ui/common/texttreemodel.h"

class TElementInfo;

class TStructModel : public TTextTreeModel
{
    Q_OBJECT
public:
    explicit TStructModel(QObject *parent = nullptr);

    // nodesCarryElements: node data are TElementInfo pointers (walker trees).
    void setTree(const TrmCustomTreeNonView *tree, bool nodesCarryElements);

    // The element a node carries, or nullptr (also for trees of opened files).
    TElementInfo *elementOf(const QModelIndex &index) const;

    // Repaints every row (texts that depend on the language).
    void refreshAll();

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool m_elements = false;
};
