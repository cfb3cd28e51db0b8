// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a tool window against the side of the main window when the user moves
// it close to one: within Distance pixels it snaps flush, then its top and its
// height follow the main window when they are close as well.

#include <QRect>

class QWidget;

namespace windowglue {

constexpr int Distance = 10;

// Both rectangles are outer (frame) geometries in screen pixels. Returns the
// place the tool window should take; unchanged when it is near no side.
QRect glue(const QRect &tool, const QRect &main);

// Moves (and sizes) the shown `tool` window as glue() says for `main`; a
// call while one is under way (the move it makes) does nothing.
void glueWindow(QWidget *tool, const QWidget *main);

} // namespace windowglue
