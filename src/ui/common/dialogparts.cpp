// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/dialogparts.h"

#include "ui/common/namedaction.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>

namespace dialogparts {

QTreeWidget *newFactList(QWidget *parent, const char *name, int nameWidth)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setColumnCount(2);
    // No root decoration and no expanding, so the top-level items read as flat rows.
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    // A click selects the whole row, name and value together.
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    // With the last section stretching, the value column takes whatever width is left once column
    // 0 is set to `nameWidth` below.
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
    list->setColumnWidth(0, nameWidth);
    return list;
}

QPushButton *newButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QPushButton *newButton(QWidget *parent, const char *name, const QString &text, uiicons::Id icon)
{
    // Built through the plain overload, so the name and text are set the same way in both; only
    // the icon is added here.
    QPushButton *button = newButton(parent, name, text);
    button->setIcon(uiicons::icon(icon));
    return button;
}

QPushButton *newOkButton(QWidget *parent)
{
    QPushButton *button = newButton(parent, "cmdOK", QStringLiteral("OK"));
    // As the default button it is the one Enter presses when the window is a dialog.
    button->setDefault(true);
    return button;
}

QHBoxLayout *buttonRow(const QList<QWidget *> &left, const QList<QWidget *> &right)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : left)
        row->addWidget(w);
    // The stretch takes all spare width, pushing `right` to the far edge; with both lists empty
    // the row holds only the stretch.
    row->addStretch(1);
    for (QWidget *w : right)
        row->addWidget(w);
    return row;
}

QMenu *addCommandMenu(QMenuBar *bar, const char *name, const char *title,
                      const QList<QAction *> &commands, QAction *close)
{
    QMenu *menu = addNamedMenu(bar, name, title);
    menu->addActions(commands);
    // The separator is added even when `commands` is empty, so `close` then follows a lone
    // separator.
    menu->addSeparator();
    menu->addAction(close);
    return menu;
}

} // namespace dialogparts
