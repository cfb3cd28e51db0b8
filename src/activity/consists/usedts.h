// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rolling stock that one consist uses, as the used-rolling-stock window
// lists it.

#include "core/msts/mststypes.h"

#include <QList>
#include <QString>

struct TUsedTSData
{
    QString DisplayName; // file name with extension ("GP38.eng")
    QString DisplayDir;  // the rolling-stock folder under TRAINS/TRAINSET
    QString FileName;    // full path: <MSTS>/TRAINS/TRAINSET/<DisplayDir>/<DisplayName>
    TElementType ElType = etEng; // etEng or etWag
};

using TUsedTSList = QList<TUsedTSData>;

namespace TQuickSort {
// Used rolling stock: 0 DisplayName, 1 DisplayDir, 2 element kind name then
// DisplayName.
int SortComparerUsedTS(const TUsedTSData &item1, const TUsedTSData &item2, int key);
} // namespace TQuickSort

// When the consist file exists: empties `list` and fills it with the engines
// and wagons of the consist's "/Train/TrainCfg", in order, each file once
// (names compared ignoring case). A consist that does not parse (the failure
// goes to the parse-error reporter) leaves the list empty. When the file does
// not exist the list is left as it is. Paths are built under `mstsDir`; the
// overload without it uses the current installation (AppConfig.MSTSDir).
void UsedRollingStockOfConsist(const QString &consistFile, TUsedTSList &list,
                               const QString &mstsDir);
void UsedRollingStockOfConsist(const QString &consistFile, TUsedTSList &list);

// Whether an entry's DisplayName equals `name`, ignoring case.
bool ContainsUsedTS(const TUsedTSList &list, const QString &name);
