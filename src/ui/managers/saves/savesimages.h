// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the saved-games window: the node images by their index in
// the shared image list (folder 13 closed / 0 open, activity 35, month 31,
// file 20) and the window's own commands. Theme icons where the desktop has
// them, small drawn pictures otherwise.

#include <QIcon>

namespace savesimages {

QIcon icon(int imageIndex);

enum Command { Delete, ShowBroken, ViewTree, ViewList };
QIcon command(Command which);

} // namespace savesimages
