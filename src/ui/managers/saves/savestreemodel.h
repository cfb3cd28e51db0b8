// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved-games tree view's model over the shown tree (route folder,
// activity, month, file; see TTextTreeModel). The texts are
// TSavedGames::TreeText; activity rows are light green when the activity
// exists and light red when it does not; saves with an impossible date are
// light red too.

#include "ui/common/texttreemodel.h"

#include <QSet>

class TSavesTreeModel : public TTextTreeModel
{
    Q_OBJECT
public:
    explicit TSavesTreeModel(QObject *parent = nullptr);

    void setTree(const TrmCustomTreeNonView *tree);
    // Folder rows show an open folder while expanded.
    void setExpanded(const QModelIndex &index, bool expanded);
    // Repaints every row and the header (texts that follow the language).
    void refreshAll();

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QSet<TrmTreeNonViewNode *> m_expanded;
};
