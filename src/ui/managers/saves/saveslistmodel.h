// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved-games list view's model over the window's shown rows (no copies):
// one row per save, TSavedGames::ListText for the columns, broken saves
// (activity missing or an impossible date) on light red.

#include "ui/common/titledtablemodel.h"

#include <QList>

class TSavedData;

class TSavesListModel : public ListTableModel<QList<TSavedData *>>
{
public:
    // `rows` stays the window's; call reset() after it changed.
    explicit TSavesListModel(const QList<TSavedData *> &rows, QObject *parent = nullptr);

    // The titles in the current language, and the rows again.
    void retranslate();
    TSavedData *rowData(int row) const;

protected:
    QVariant itemData(TSavedData *const &d, const QModelIndex &index, int role) const override;
};
