// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Making an activity package from a walked activity: the checks that stop
// before anything is asked (the route's track database, the first missing
// needed file), then the package itself, built wholly in memory. Saving it is
// SaveActivityPackage (apkwriter.h), which replaces a file only when every
// byte was written.

#include "packages/activitypackage.h"

#include <QList>
#include <QString>

class TActStat;
class TElementInfo;

enum class APKMakeStatus {
    Ok,
    TDBNotFound, // the route's <RouteID>.tdb is missing (also: no .trk, so no RouteID)
    NeedFile,    // a needed activity, service, consist, traffic or path file is missing
    Unreadable,  // a needed file could not be read, or lies outside the installation
};

struct TAPKMakeResult
{
    APKMakeStatus status = APKMakeStatus::Ok;
    // TDBNotFound: the route folder, ending in a separator; NeedFile and
    // Unreadable: the file's full path.
    QString path;
    QString errorText; // Unreadable: why
    bool ok() const { return status == APKMakeStatus::Ok; }
    // The warning the user sees: sTDBNotFoundLong, sAPKNeedFile, or the path
    // with the reason.
    QString messageText() const;
};

// The path of `fileName` below the installation `mstsDir` with '/' separators,
// or empty when it does not lie there or is no safe entry name (".."
// components, isSafeEntryName): such a file can be neither packed nor backed up.
QString installationRelativeName(const QString &mstsDir, const QString &fileName);

// Steps before the save dialog: the track database <mstsDir>/ROUTES/<routeDir>/
// <stat.RouteID>.tdb must exist, then every packaged element's file, in list
// order; the first failure is returned.
TAPKMakeResult CheckActivityForPackage(const QString &mstsDir, const QString &routeDir,
                                       const TActStat &stat,
                                       const QList<TElementInfo *> &elements);

// Runs the checks, then fills `package` with the route's display name, folder
// and identifier, the track database's serial and one entry per packaged
// element in list order: its path below mstsDir with backslashes, in the
// letter case the walker built, and its bytes. On failure `package` is left
// empty.
TAPKMakeResult BuildActivityPackage(const QString &mstsDir, const QString &routeDir,
                                    const TActStat &stat, const QList<TElementInfo *> &elements,
                                    TActivityPackage *package);
