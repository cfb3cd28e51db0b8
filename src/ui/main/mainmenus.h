#pragma once
// The main window's menu bar and main tool bar, built from tables of the
// object names of their entries (the actions of the window and of its
// command sets, found among its children). `debugMenu` becomes the Tools
// menu's debug entry and a drop-down button of the tool bar. Returns the
// language menu, empty: its entries come with the languages.

class QMainWindow;
class QMenu;

QMenu *buildMainMenus(QMainWindow &window, QMenu *debugMenu);
