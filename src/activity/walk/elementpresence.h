// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The presence of a walked activity's files, tested again after they may
// have changed on disk (the file list's refresh): every element's Exists
// follows the disk. The folder listings are read afresh.

#include <QList>

class TElementInfo;

void refreshElementPresence(const QList<TElementInfo *> &elements);
