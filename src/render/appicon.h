// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own icon, drawn with QPainter (no artwork files): the window
// icon of the desktop program and the hicolor PNGs that tools/make-icons
// writes at build time for installing.

#include <QImage>
#include <QList>

namespace render {

// The sizes installed into the hicolor icon theme.
QList<int> appIconSizes();

// The icon as a square ARGB image of `size` pixels (transparent corners).
// Small sizes leave out the details that would only blur.
QImage renderAppIcon(int size);

} // namespace render
