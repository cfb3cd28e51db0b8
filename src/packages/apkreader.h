// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading an activity package (layout: activitypackage.h). The reader never
// throws and never shows anything: the result says what was found and the
// caller reports it (the installer's boxes, velnor-cli's lines).

#include "packages/activitypackage.h"

#include <QByteArrayView>
#include <QString>

enum class APKReadStatus {
    Ok,         // the package, possibly with fewer entries than declared
    Unreadable, // the file could not be opened or read (errorText says why)
    Corrupt,    // not a package, or damaged
};

struct TAPKReadResult
{
    APKReadStatus status = APKReadStatus::Corrupt;
    qint32 declared = 0;  // the entry count the payload declares
    qsizetype read = 0;   // entries read (the package's Files)
    QString errorText;    // Unreadable: the system's reason

    bool ok() const { return status == APKReadStatus::Ok; }
    // The payload ended before the declared number of entries: the entries
    // present are the package (the installer warns with sAPKFileCount).
    bool shortOfEntries() const { return ok() && declared > read; }
};

// The decompressed payload is bounded far above any real activity's text
// files, so that a crafted package cannot exhaust memory.
constexpr qsizetype APKPayloadLimit = qsizetype(256) * 1024 * 1024;

// Reads a package from the bytes of a package file into `*package` (cleared
// first). Corrupt: the gzip member is damaged or fails its CRC-32 / length
// check, a text count lies outside 1 to 65,536, a data size is negative, the
// payload ends inside a field or an entry's data, or the payload would pass
// `payloadLimit`. On any status but Ok the package is left empty. Entries
// whose names would leave the target folder get FileRefused.
TAPKReadResult ReadActivityPackage(QByteArrayView fileBytes, TActivityPackage *package,
                                   qsizetype payloadLimit = APKPayloadLimit);
// The same from a file.
TAPKReadResult LoadActivityPackage(const QString &fileName, TActivityPackage *package);
