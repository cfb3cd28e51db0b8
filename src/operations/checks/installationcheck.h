// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "What is broken anywhere in my installation?": every activity of the
// installation walked as a single check walks it, reduced to its missing
// files. The walks run on a pool of workers, each keeping the service,
// consist and rolling-stock files it parsed for its next activities; the
// results come out in the activity list's order whatever the number of
// workers. Parse failures of referenced files are not reported (a file that
// does not parse is listed, not missing, as in a single check). The walker
// passes an activity that does not parse to the parse-error reporter from its
// worker thread: run it with the silent reporter (the default), and the row
// says why anyway.

#include "activity/walk/actwalker.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct TActivityCheckResult
{
    struct Missing
    {
        TElementType kind = etActivity;
        QString file;
    };

    QString activity; // full path
    QString route;    // the route's folder name
    int total = 0;    // distinct files the activity needs
    QList<Missing> missing;
    // Why the activity could not be walked (it cannot be read or parsed, or a
    // header value that must be a number is not); empty when it was.
    QString error;
    // Every file the walk reached, as the walker names them, when the options
    // ask for it (the usage index); empty otherwise.
    QStringList reached;

    bool failed() const { return !error.isEmpty() || !missing.isEmpty(); }
};

struct TInstallationCheckOptions
{
    TCheckElementSet checks;
    // Workers walking at once; 0 or less: one per core.
    int workers = 0;
    // Called on the calling thread for every activity, in order.
    std::function<void(const TActivityCheckResult &)> onActivity;
    // Called on the calling thread after every activity: walked so far, of how many.
    std::function<void(int done, int total)> onProgress;
    // Fill every result's `reached`.
    bool recordReached = false;
};

struct TInstallationCheck
{
    QList<TActivityCheckResult> activities;
    bool cancelled = false; // the status sink's cancel flag stopped it
};

// Walks every activity of the installation at mstsDir (TActivityList's rule).
TInstallationCheck CheckInstallation(const QString &mstsDir,
                                     const TInstallationCheckOptions &options);
