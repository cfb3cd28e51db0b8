// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics of one consist as a command asks for them: a consist file
// (a row of the file list, the consist manager, velnor-cli) read through the
// consist walker, or a static consist of an activity, whose figures come from
// the activity and whose cars are read from their files. Missing rolling
// stock and a value that must be a number but is not end the reading; both
// are in the result and, when asked, said through the prompter.

#include "activity/consists/consiststat.h"

#include <QString>

class TrmTreeNonViewNode;

struct TConsistStatOptions
{
    // The player's consist: missing cars are not said and car files that do
    // not parse are not reported.
    bool silent = false;
    // Missing cars (sActCtrlTrainsetMissing, warning) and a conversion error
    // (error) are said through the prompter; without it they are only in the
    // result.
    bool tell = true;
    // Static consists only: car files that do not parse are not reported
    // (the "errignore" setting).
    bool ignoreParseErrors = false;
};

struct TConsistStatResult
{
    TConsistStat stat;      // unfinished unless shown()
    bool complete = false;  // the consist and every car were found and read
    QString missing;        // the first car file that was not found
    QString convertError;   // the conversion error's message, naming the file
    // Whether the statistics are worth a window.
    bool shown() const { return complete && convertError.isEmpty(); }
};

// A consist file of the installation `mstsDir`.
TConsistStatResult ConsistStatistics(const QString &mstsDir, const QString &consistFile,
                                     const TConsistStatOptions &options = {});

// A static consist of the activity `activityFile`: `consist` is its node in
// the activity's structure tree (its data a TElementInfo, its children the
// cars). The first missing car file is said even when `silent`; a car file
// that does not parse ends the reading without a word of its own.
TConsistStatResult StaticConsistStatistics(const QString &activityFile,
                                           const TrmTreeNonViewNode &consist,
                                           const TConsistStatOptions &options = {});
