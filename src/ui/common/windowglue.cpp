// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/windowglue.h"

#include <QWidget>

#include <cstdlib>

namespace windowglue {

QRect glue(const QRect &tool, const QRect &main)
{
    QRect r = tool;
    // QRect::right() is one less than left + width; the edges below are the
    // outer ones, so that "flush" means the two frames touch.
    const int toolRight = tool.x() + tool.width();
    const int mainRight = main.x() + main.width();
    bool placed = false;
    if (std::abs(toolRight - main.x()) <= Distance) {
        r.moveLeft(main.x() - tool.width());
        placed = true;
    } else if (std::abs(tool.x() - mainRight) <= Distance) {
        r.moveLeft(mainRight);
        placed = true;
    }
    if (!placed)
        return r;
    if (std::abs(r.y() - main.y()) <= Distance)
        r.moveTop(main.y());
    const int bottom = r.y() + r.height();
    const int mainBottom = main.y() + main.height();
    if (std::abs(bottom - mainBottom) <= Distance)
        r.setHeight(main.height() - (r.y() - main.y()));
    return r;
}

void glueWindow(QWidget *tool, const QWidget *main)
{
    static bool gluing = false;
    if (gluing || !tool || !main || !tool->isVisible() || !main->isVisible())
        return;
    const QRect frame = tool->frameGeometry();
    const QRect target = glue(frame, main->frameGeometry());
    if (target == frame)
        return;
    gluing = true;
    // Frame and client differ by the decoration; keep that difference.
    const QSize deco = frame.size() - tool->size();
    tool->move(target.topLeft());
    if (target.height() != frame.height())
        tool->resize(tool->width(), target.height() - deco.height());
    gluing = false;
}

} // namespace windowglue
