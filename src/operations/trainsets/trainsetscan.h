// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the rolling-stock manager: one per folder of TRAINS/TRAINSET,
// with its display name, size and counts, and the copy text of the list.
// Shared by TfrmTrainset, velnor-cli trainsets and velnor-cli backup --trainset.

#include <QList>
#include <QString>

#include <functional>

class TTrainsetData
{
public:
    QString Name;    // the folder's name
    QString MapText; // display name from the database, empty when unknown
    qint64 Size = 0;
    qint64 TotalFiles = 0;
    qint64 EngFiles = 0;
    qint64 WagFiles = 0;
    bool AnyFile = false; // an .eng or .wag file directly in the folder
};

using TTrainsetNameLookup = std::function<QString(const QString &fileNameWithoutExt)>;

// Every direct subfolder of <mstsDir>/TRAINS/TRAINSET (case ignored), in
// file-system order; an empty list when that folder is missing. `lookup` may
// be empty (no display names). `progress`, when given, is called after every
// tenth folder with the count done and the total.
QList<TTrainsetData> scanTrainsets(const QString &mstsDir, const TTrainsetNameLookup &lookup,
                                   const std::function<void(int done, int total)> &progress = {});

// Display names over the rolling-stock database in the active language; a
// lookup that finds nothing when the database cannot be opened. The database
// lives as long as the returned function.
TTrainsetNameLookup trainsetDisplayNames();

// One line of the copied list: "1" or "0", a tab, the name and, with a display
// name, " — " and that name (no line end).
QString trainsetCopyLine(const TTrainsetData &row);

// The "Size" column with its unit (under 1 MB in KB with sTrainsetSizeKB,
// else in MB with sConsistsFileSizeMB) and the count columns
// ("###,###": an empty text for 0).
QString trainsetSizeText(const TTrainsetData &row);
QString trainsetCountText(qint64 count);
