#include "ui/common/managerframe.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace managerframe {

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

} // namespace managerframe
