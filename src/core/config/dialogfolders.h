// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a file or folder chooser starts: in the folder last used for that
// kind of file (kept in the settings file, section "dialogfolders", one key
// per kind), else in the installation, else in the home folder; never in the
// process's working folder, which means nothing to the user.
//
// Failures: a remembered folder that has gone is passed over; a settings file
// that cannot be written only loses the memory.

#include <QString>

namespace DialogFolders {

// The kinds, as the settings file names them.
inline QString packages() { return QStringLiteral("packages"); }     // .apk opened or saved
inline QString mstsFiles() { return QStringLiteral("mstsfiles"); }   // files opened to view
inline QString checkedFiles() { return QStringLiteral("checked"); }  // files and folders checked
inline QString workingFolder() { return QStringLiteral("working"); } // the installer's target
inline QString tables() { return QStringLiteral("tables"); }         // exported .csv
inline QString images() { return QStringLiteral("images"); }         // saved schemes
inline QString texts() { return QStringLiteral("texts"); }           // saved formatted text

// The folder to start in for `kind`; an empty kind gives the fallback alone.
QString start(const QString &kind);
// Remembers the folder of `chosen` (a file: its folder; a folder: itself)
// for `kind`. An empty choice (cancelled) changes nothing.
void remember(const QString &kind, const QString &chosen);

} // namespace DialogFolders
