// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Package entries for tests that build packages in memory, and the files of
// the folders they are installed into.

#include "packages/activitypackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

inline TAPKElem apkEntry(const QString &relName, const QByteArray &data)
{
    TAPKElem e;
    e.FileRelName = relName;
    e.FileData = data;
    e.FileSize = qint32(data.size());
    return e;
}

// Writes `data` to `path`, making its folders.
inline void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}
