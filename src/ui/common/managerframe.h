#pragma once
// The frame the list managers share (consists, rolling stock): a menu bar, a
// tool bar and the grid above a status bar of three panels, with a progress
// bar over the second panel, shown while a list fills.

#include <QList>

class QAction;
class QLabel;
class QMenuBar;
class QProgressBar;
class QStatusBar;
class QTableView;
class QToolBar;
class QWidget;

namespace managerframe {

// A status bar of three panels (the last takes the spare width) in
// `panels`, and in `progress` a hidden progress bar over the second.
QStatusBar *makeStatusBar(QWidget *parent, QLabel *(&panels)[3], QProgressBar *&progress);

// Lays out `window` top to bottom: the menu bar, the tool bar, the grid
// (which takes the spare height) and the status bar, without margins.
void layOut(QWidget *window, QMenuBar *bar, QToolBar *tools, QWidget *grid, QStatusBar *status);

// The grid of a list manager: whole rows selected, several at once, nothing
// edited, no row headers, rows a line high, the last column taking the spare
// width, and `menu` as its context menu.
void setUpGrid(QTableView *grid, const QList<QAction *> &menu);

// The progress bar over the second panel while a list fills: shown from 0
// of `maximum` (at least 1), and hidden again.
void showProgress(QProgressBar *progress, QLabel *over, int maximum);
void hideProgress(QProgressBar *progress);

} // namespace managerframe
