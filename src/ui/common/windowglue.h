#pragma once
// Keeps a tool window against the side of the main window when the user moves
// it close to one: within Distance pixels it snaps flush, then its top and its
// height follow the main window when they are close as well.

#include <QRect>

namespace windowglue {

constexpr int Distance = 10;

// Both rectangles are outer (frame) geometries in screen pixels. Returns the
// place the tool window should take; unchanged when it is near no side.
QRect glue(const QRect &tool, const QRect &main);

} // namespace windowglue
