// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five marking commands of a list whose rows carry a check mark, named
// like their window-text keys; each runs its MarkOperation through the
// window's handler.

#include "core/platform/marking.h"

#include <QList>

#include <functional>

class QAction;
class QMenu;
class QObject;

struct MarkActions
{
    QAction *actChkAll = nullptr;
    QAction *actUnchkAll = nullptr;
    QAction *actInvert = nullptr;
    QAction *actChkSel = nullptr;
    QAction *actUnchkSel = nullptr;

    // Creates the five actions under `parent`, each calling `run` with its
    // operation.
    void create(QObject *parent, const std::function<void(MarkOperation)> &run);
    // In menu order.
    QList<QAction *> all() const { return {actChkAll, actUnchkAll, actInvert, actChkSel, actUnchkSel}; }
    void setEnabled(bool on) const;
    // The five between separators, at the end of `menu`.
    void addSection(QMenu *menu) const;
};
