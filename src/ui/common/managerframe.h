#pragma once
// The frame the list managers share (consists, rolling stock): a menu bar, a
// tool bar and the grid above a status bar of three panels, with a progress
// bar over the second panel, shown while a list fills.

class QLabel;
class QMenuBar;
class QProgressBar;
class QStatusBar;
class QToolBar;
class QWidget;

namespace managerframe {

// A status bar of three panels (the last takes the spare width) in
// `panels`, and in `progress` a hidden progress bar over the second.
QStatusBar *makeStatusBar(QWidget *parent, QLabel *(&panels)[3], QProgressBar *&progress);

// Lays out `window` top to bottom: the menu bar, the tool bar, the grid
// (which takes the spare height) and the status bar, without margins.
void layOut(QWidget *window, QMenuBar *bar, QToolBar *tools, QWidget *grid, QStatusBar *status);

} // namespace managerframe
