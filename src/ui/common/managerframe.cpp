#include "ui/common/managerframe.h"

#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QHeaderView>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace managerframe {

QStatusBar *makeStatusBar(QWidget *parent, QLabel *(&panels)[3], QProgressBar *&progress)
{
    auto *status = new QStatusBar(parent);
    status->setSizeGripEnabled(true);
    const int panelWidths[] = {300, 150, 50};
    for (int i = 0; i < 3; ++i) {
        panels[i] = new QLabel(status);
        panels[i]->setMinimumWidth(panelWidths[i]);
        status->addWidget(panels[i], i == 2 ? 1 : 0);
    }
    progress = new QProgressBar(panels[1]);
    progress->setTextVisible(false);
    progress->resize(panelWidths[1], 16);
    progress->hide();
    return status;
}

void layOut(QWidget *window, QMenuBar *bar, QToolBar *tools, QWidget *grid, QStatusBar *status)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(tools);
    layout->addWidget(grid, 1);
    layout->addWidget(status);
}

void setUpGrid(QTableView *grid, const QList<QAction *> &menu)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->addActions(menu);
}

void showProgress(QProgressBar *progress, QLabel *over, int maximum)
{
    progress->setRange(0, std::max(maximum, 1));
    progress->setValue(0);
    progress->resize(over->size());
    progress->show();
}

void hideProgress(QProgressBar *progress)
{
    progress->hide();
    progress->reset();
}

} // namespace managerframe
