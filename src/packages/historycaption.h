// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The caption of a package in the installer's history menu: its path
// shortened from the left until it fits a width, folder by folder, so that the
// file name and the nearest folders stay readable ("C:\...\Routes\x.apk").

#include <QString>

#include <functional>

// `path` split into drive ("C:" when the second character is a colon), folder
// part (up to and including the last separator, '\' or '/') and file name.
// While the caption is wider than `limit` (as `width` measures it) and a
// drive or folder part remains: a folder part "\...\" drops the drive and
// becomes "...\"; an empty folder part drops the drive; otherwise the first
// folder of the folder part is cut off and replaced by "..." (a leading
// separator is kept, a "...\" left by an earlier cut goes first, and a folder
// part with nothing left to cut becomes empty).
QString shortenHistoryCaption(const QString &path, const std::function<int(const QString &)> &width,
                              int limit);
