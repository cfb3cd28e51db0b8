// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The row colours that several windows share, named once.

#include <QRgb>

// Consist rows of the main lists and the consist information list.
constexpr QRgb clConsistRow = qRgb(160, 225, 255);
// Service rows of the main lists and the timetable windows.
constexpr QRgb clServiceRow = qRgb(250, 250, 210);
// Rows of missing or broken items in every list that marks them.
constexpr QRgb clMissingRow = qRgb(255, 200, 200);
// The rolling-stock manager's rows.
constexpr QRgb clTrainsetRow = qRgb(180, 255, 200);
// Marked (checked or included) rows: saved games, installer, directory tree,
// rolling-stock copy options.
constexpr QRgb clMarkedRow = qRgb(210, 250, 210);
// The stripe of lists that stripe their rows, and the rows a list sets
// apart from the marked ones.
constexpr QRgb clCreamRow = qRgb(255, 251, 240);
