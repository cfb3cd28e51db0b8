// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The background of a row that shows an element of the open activity, tested
// in this order: a missing file (not static), a service, a consist; any other
// element, and a row without an element, has no colour of its own.

#include "activity/walk/actwalker.h"
#include "ui/common/sharedcolors.h"

#include <QColor>
#include <QTreeWidget>
#include <QVariant>

inline QVariant elementRowBrush(const TElementInfo *el)
{
    if (!el)
        return {};
    if (!el->Exists && !el->Static)
        return QColor::fromRgb(clMissingRow);
    if (el->ElType == etService)
        return QColor::fromRgb(clServiceRow);
    if (el->ElType == etConsist)
        return QColor::fromRgb(clConsistRow);
    return {};
}

// A group heading row of a two-column parameter list (statistics, consist
// information): bold, spanning both columns, not selectable.
inline QTreeWidgetItem *addGroupRow(QTreeWidget *list, const QString &caption)
{
    auto *item = new QTreeWidgetItem(list, {caption});
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    item->setFirstColumnSpanned(true);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

// A row of a manager's list (consists, used rolling stock): a broken or
// missing item light red; the others cream on odd positions (counted from 0)
// and the window colour between.
inline QVariant managerRowBrush(int row, bool broken)
{
    if (broken)
        return QColor::fromRgb(clMissingRow);
    if (row % 2 == 1)
        return QColor::fromRgb(clCreamRow);
    return {};
}
