// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's menu bar and main tool bar, built from tables of the
// object names of their entries (the actions of the window and of its
// command sets, found among its children). Returns the language menu, empty:
// its entries come with the languages.

class QMainWindow;
class QMenu;

QMenu *buildMainMenus(QMainWindow &window);
