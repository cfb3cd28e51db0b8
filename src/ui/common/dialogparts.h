// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts the small report windows are built from: the list of facts, the
// buttons and their row, the window's one menu. Each part is named like its
// window-text key, so the window's translation finds its text.

#include "ui/common/uiicons.h"

#include <QList>
#include <QString>

class QAction;
class QHBoxLayout;
class QMenu;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace dialogparts {

// A read-only list of two columns, a name and its value, with no tree lines;
// the first column `nameWidth` wide, the last one filling the rest.
QTreeWidget *newFactList(QWidget *parent, const char *name, int nameWidth);

// A push button; `text` shows until the translation replaces it.
QPushButton *newButton(QWidget *parent, const char *name, const QString &text);
QPushButton *newButton(QWidget *parent, const char *name, const QString &text, uiicons::Id icon);

// The window's default button "OK" (object name cmdOK).
QPushButton *newOkButton(QWidget *parent);

// The buttons under a window: `left` at the left, `right` after a stretch.
QHBoxLayout *buttonRow(const QList<QWidget *> &left, const QList<QWidget *> &right);

// The window's menu: its `commands`, a separator, then `close`.
QMenu *addCommandMenu(QMenuBar *bar, const char *name, const char *title,
                      const QList<QAction *> &commands, QAction *close);

} // namespace dialogparts
