// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program finds its own data files and where it keeps the user's.
//
// A portable copy (a build folder, an unpacked archive) has its data
// (Localization.sil, VNDB.db) beside the program and, when that folder is
// writable, keeps the settings, the diagnostic log and its work files there
// too. An installed program (prefix/bin with prefix/share/velnor) never writes
// beside itself, even where it could (root and /usr/bin): the settings go to
// the user's config folder, logs and work files to the user's state folder, as
// the XDG base-directory rules say.

#include <QString>
#include <QStringList>

namespace apppaths {

// The folders searched for a data file, in order: the program's folder, then
// <prefix>/share/velnor for a program in <prefix>/bin.
QStringList dataFolders(const QString &programDir);

// The first of dataFolders() that holds `name` ('/' separators); when none
// does, the path beside the program (what an error message names).
QString dataFile(const QString &programDir, const QString &name);

// Whether the program at `programDir` runs from an installed tree: its
// localization file is not beside it but in <prefix>/share/velnor.
bool isInstalled(const QString &programDir);

// Whether a file can be written in `dir`: an existing `file` must open for
// writing, else a new file must be creatable there (permission bits do not
// tell: ACLs, read-only mounts).
bool isWritableFor(const QString &dir, const QString &file);

enum class UserFolder { Config, State };

// The user's base folder of that kind: $XDG_CONFIG_HOME / $XDG_STATE_HOME when
// set to an absolute path (relative values are ignored, as the rules ask),
// else $HOME/.config / $HOME/.local/state. Without '/' at the end.
QString userBaseFolder(UserFolder kind);

// The folder for the program's own files that are not settings (logs, work
// files): the program's folder for a portable copy where it is writable, else
// "velnor" in the user's state folder. Not created here.
QString userFilesFolder(const QString &programDir);

} // namespace apppaths
