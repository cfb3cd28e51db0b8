// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the two backups decide before the archiver runs: the archive's name
// from a mask, the target folder from a depth scheme, and for an activity the
// files it is made of. Pure functions, so that the windows, velnor-cli and the
// tests agree on every rule.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class TElementInfo;

namespace BackupPlan {

// The date placeholders ("%yyyy%", "%MM%", "%dd%", "%hh%", "%mm%", "%ss%",
// "%ms%", case kept), then each (placeholder, value) of `named` in order, then
// the nine characters \ / : * ? " < > | blanked. Values of `named` are used as
// given (callers strip quotes where they should).
QString archiveName(const QString &mask, const QDateTime &when,
                    const QList<std::pair<QString, QString>> &named);

// Activity backups: "%actfn%", "%actdn%", "%route%" with enclosing quotes
// (double or single) removed.
QString activityArchiveName(const QString &mask, const QDateTime &when, const QString &actFile,
                            const QString &actDispName, const QString &route);
// Rolling-stock backups: "%tsdir%" the folder, "%tsname%" its display name.
QString trainsetArchiveName(const QString &mask, const QDateTime &when, const QString &folder,
                            const QString &displayName);

// The date folder name, "yyyy.MM.dd".
QString dateFolder(const QDateTime &when);

// Activity depth schemes: 0 `base`; 1 base/date; 2 base/route;
// 3 base/route/activity file without extension. Other values act as 0.
QString activityTargetDir(const QString &base, int depth, const QDateTime &when,
                          const QString &route, const QString &actFile);
// Rolling-stock depth schemes: 0 base; 1 base/date; 2 base/folder;
// 3 base/date/folder; 4 base/folder/date. Other values act as 0.
QString trainsetTargetDir(const QString &base, int depth, const QDateTime &when,
                          const QString &folder);

// The files of an activity backup, relative to the installation `mstsDir`:
// the activity file first, then every activity, service, consist, traffic and
// path element of `elements` in order (so the activity file comes twice).
// Elements without a file (static consists) are left out. A file that does not
// lie inside the installation (reached through "..", say) gives an empty list
// with its path in *outside.
QStringList activityFiles(const QString &mstsDir, const QString &route, const QString &actFile,
                          const QList<TElementInfo *> &elements, QString *outside = nullptr);

// A history folder as it is stored: trimmed, '/' separators, no trailing one.
QString historyFolder(const QString &dir);

} // namespace BackupPlan
