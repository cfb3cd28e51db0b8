#pragma once
// The frame the list managers share (consists, rolling stock): a menu bar, a
// tool bar and the grid above the window's status area.

class QMenuBar;
class QStatusBar;
class QToolBar;
class QWidget;

namespace managerframe {

// Lays out `window` top to bottom: the menu bar, the tool bar, the grid
// (which takes the spare height) and the status bar, without margins.
void layOut(QWidget *window, QMenuBar *bar, QToolBar *tools, QWidget *grid, QStatusBar *status);

} // namespace managerframe
