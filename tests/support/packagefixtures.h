// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Package entries for tests that build packages in memory.

#include "packages/activitypackage.h"

inline TAPKElem apkEntry(const QString &relName, const QByteArray &data)
{
    TAPKElem e;
    e.FileRelName = relName;
    e.FileData = data;
    e.FileSize = qint32(data.size());
    return e;
}
