// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the commands that work on one activity find and walk it: the argument as
// a file (case ignored), the installation from --msts, the settings or the
// ROUTES folder above it.

#include "core/msts/mststypes.h"
#include "core/platform/pathresolver.h"

#include <QString>

class TActWalker;

namespace cli {

class Context;

// Whether the file system refuses `path` for its length (a name or the
// whole path too long).
bool nameTooLong(const QString &path);

// Why `given`, found as `kind`, is no file to read, as "<given>: <reason>": a
// folder, a name too long for the file system, or nothing there.
QString notAFile(const QString &given, PathKind kind);

// The installation above a ROUTES folder that holds `activity`, or empty.
QString mstsOfActivity(const QString &activity);

// The installation of the activity `activity` (absolute): --msts or the
// settings', else the one above it. Empty after printing why (the caller then
// returns ExitUsage).
QString installationOfActivity(const Context &context, const QString &activity);

// Walks the activity `given` (services, consists and paths, plus `extra`) into `walker`,
// parse failures on stderr. Returns its absolute path, or an empty string
// with *exitCode set after printing why: ExitUsage when it is no file, no
// installation is known or, with `ofInstallation` (commands that work on the
// installation through the activity), it is not one of the installation's
// activities (sActNotInInstallation, nothing walked); the command's
// unreadable-content code when it cannot be read as an activity. A header
// value that is not a number throws EConvertError (the dispatcher reports it).
QString walkActivityArgument(const Context &context, const QString &given, TActWalker &walker,
                             int *exitCode, const TCheckElementSet &extra = {},
                             bool ofInstallation = false);

// With sActNotInInstallation on stderr, false when `activity` is not one of
// the activities of `msts` (IsActivityOfInstallation).
bool activityOfInstallation(const QString &activity, const QString &msts);

} // namespace cli
