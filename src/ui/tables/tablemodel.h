// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid model of the table windows: rows and cells asked of the window on
// demand, the row picture in column 0, stripes on every other row.

#include "ui/common/titledtablemodel.h"

#include <QIcon>
#include <QStringList>

#include <functional>

namespace tables {

class TableModel : public TitledTableModel
{
public:
    using Cells = std::function<QStringList(int row)>;

    TableModel(Cells cells, QIcon rowIcon, QObject *parent);

    // Shows `rows` rows under `titles`.
    void reset(int rows, const QStringList &titles);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    Cells m_cells;
    QIcon m_icon;
    int m_rows = 0;
};

} // namespace tables
