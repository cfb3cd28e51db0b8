// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/listgrid.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>

void setUpGrid(QTableView *grid, const QList<QAction *> &menu, const GridOptions &options)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(options.selection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(options.gridLines);
    if (options.oneLine) {
        grid->setWordWrap(false);
        grid->horizontalHeader()->setHighlightSections(false);
    }
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(options.stretchLast);
    if (!menu.isEmpty()) {
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        grid->addActions(menu);
    }
}
