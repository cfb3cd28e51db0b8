// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/managerframe.h"

#include "ui/common/headerclicks.h"
#include "ui/common/listgrid.h"
#include "ui/common/namedaction.h"
#include "ui/common/prefixsearchview.h"
#include "ui/common/sortindicator.h"
#include "ui/common/statusarea.h"
#include "ui/common/windowplace.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

ManagerFrame::ManagerFrame(QWidget *parent) : QDialog(parent)
{
    // The actions are created here, before buildFrame() makes the grid, so the grid's context menu
    // can use them.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    actRefr = newAction(this, "actRefr", uiicons::Refresh, QKeySequence(Qt::Key_F5));
    actDel = newAction(this, "actDel", uiicons::Absent, QKeySequence(Qt::Key_Delete));
    actOpenDir = newAction(this, "actOpenDir", uiicons::OpenFolder);
    actSelAll = newAction(this, "actSelAll", uiicons::CopyList, QKeySequence(Qt::CTRL | Qt::Key_A));
    actClose = newAction(this, "actClose", uiicons::Exit, QKeySequence(Qt::ALT | Qt::Key_F4));
    // Shortcuts work wherever the focus is in the window.
    addActions({actRefr, actDel, actOpenDir, actSelAll, actClose});
    connect(actRefr, &QAction::triggered, this, [this] { actRefrExecute(); });
    connect(actDel, &QAction::triggered, this, [this] { actDelExecute(); });
    connect(actOpenDir, &QAction::triggered, this, [this] { actOpenDirExecute(); });
    connect(actSelAll, &QAction::triggered, this, [this] { m_grid->selectAll(); });
    connect(actClose, &QAction::triggered, this, &QWidget::close);
    m_toolBar = new QToolBar(this);
    // The subclass fills the tool bar; buildFrame() places it under the menu bar.
    m_toolBar->setIconSize(QSize(16, 16));
    m_status = new StatusArea(this);
}

void ManagerFrame::buildFrame(QMenuBar *bar, const Grid &grid)
{
    m_grid = new PrefixSearchView(grid.searchColumn, this);
    // The name is read by the column helper as part of its settings key.
    m_grid->setObjectName(grid.name);
    m_grid->setModel(grid.model);
    // Called after setModel(), so that the column helper finds the model when the grid is first
    // shown.
    setUpGrid(m_grid, grid.menu);
    // Kept for applyColumnWidths(), which runs once the titles exist.
    m_widths = grid.widths;
    onHeaderLeftClick(m_grid, [this](int column) { headerClicked(column); });
    // Only a non-null double-click action is connected. A disabled one is skipped at click time,
    // so its state is checked per click.
    if (QAction *run = grid.doubleClick)
        connect(m_grid, &QAbstractItemView::doubleClicked, this, [run] {
            if (run->isEnabled())
                run->trigger();
        });
    // setModel() replaces the view's selection model, so this connection must come after it.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionChanged(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_status);
}

void ManagerFrame::headerClicked(int column)
{
    if (column == 0 || listEmpty())
        return;
    // sortList() sorts and reports the new direction; the glyph follows it, then the rows are
    // shown again in the new order.
    showSortIndicator(m_grid->horizontalHeader(), column, sortList(column));
    resetRows();
}

void ManagerFrame::applyColumnWidths()
{
    // Columns beyond the list keep their width. Fitting and restored widths apply later, on the
    // first Show.
    for (int c = 0; c < m_widths.size(); ++c)
        m_grid->setColumnWidth(c, m_widths.at(c));
}

int ManagerFrame::selectedCount() const
{
    // 0 before buildFrame() has made the grid. With whole-row selection, each selected row counts
    // once.
    return m_grid && m_grid->selectionModel() ? int(m_grid->selectionModel()->selectedRows().size()) : 0;
}

void ManagerFrame::closeEvent(QCloseEvent *event)
{
    // The window's place is saved before the dialog closes.
    if (m_place)
        m_place->save();
    QDialog::closeEvent(event);
}
