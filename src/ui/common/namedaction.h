// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's command: an action named like its window-text key (the object
// name), with its picture and shortcut. The text comes with the window's
// translation.

#include "ui/common/uiicons.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

inline QAction *newAction(QObject *parent, const char *name, const QIcon &icon,
                          const QKeySequence &key = {})
{
    auto *a = new QAction(icon, QLatin1String(name), parent);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

inline QAction *newAction(QObject *parent, const char *name, uiicons::Id icon,
                          const QKeySequence &key = {})
{
    return newAction(parent, name, uiicons::icon(icon), key);
}

// A command without a picture; a non-zero `tag` goes into its data (handlers
// shared by several commands tell them apart by it).
inline QAction *newAction(QObject *parent, const char *name, const QKeySequence &key = {},
                          int tag = 0)
{
    auto *a = new QAction(QLatin1String(name), parent);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    if (tag)
        a->setData(tag);
    return a;
}

// A menu of a menu bar or of another menu, named like its window-text key;
// `title` shows until the window's translation replaces it.
template <typename Owner>
QMenu *addNamedMenu(Owner *owner, const char *name, const char *title)
{
    QMenu *menu = owner->addMenu(QLatin1String(title));
    menu->setObjectName(QLatin1String(name));
    return menu;
}
