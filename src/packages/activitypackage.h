// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An activity package (.apk) in memory: the identity of the route its files
// were made for and the packaged files themselves. A package file is one gzip
// member (packages/gzipmember.h) around a little-endian payload:
//
//   text RouteName, text RouteDir, text RouteID,
//   int32 RouteTrackSerial, int32 N, then N times:
//   int32 FileSize, text FileRelName, FileSize bytes of data
//
// where a text is an int32 count L followed by L UTF-16LE code units, the
// last one zero (L = length + 1, at most 65,536). Nothing follows the last
// entry; readers ignore what does. Reading and writing: apkreader.h,
// apkwriter.h.

#include <QByteArray>
#include <QList>
#include <QString>

// One packaged file. Its bytes are owned by the entry (QByteArray shares
// them between copies until one changes them).
class TAPKElem
{
public:
    qint32 FileSize = 0;  // number of data bytes, FileData.size()
    QString FileRelName;  // relative to the installation folder, backslashes, no leading one
    QByteArray FileData;

    // Installer state, not stored in the file.
    bool FileChecked = false; // marked for installation
    bool FileExists = false;  // present in the working folder
    bool FileDiff = false;    // present and its CRC-32 differs (meaningful when FileExists)
    // The name would write outside the working folder (isSafeEntryName): the
    // entry is listed but never marked or written.
    bool FileRefused = false;
};

class TActivityPackage
{
public:
    qint32 RouteTrackSerial = -1; // serial of the route's track database; -1 when none was found
    QString RouteName;            // the route's display name
    QString RouteDir;             // the route's folder below ROUTES where the package was made
    QString RouteID;              // base name of the route's .trk and .tdb files
    QList<TAPKElem> Files;        // in file order

    // Empties the route fields and the entries.
    void clear();
    // Sum of all FileSize.
    qint64 totalFileSize() const;
};

// Whether a package entry's relative name stays inside the folder it is
// installed into: not empty, not absolute (no leading separator), no drive
// letter or other colon, no empty, "." or ".." component (nor one of dots and
// blanks only, which Windows reads as such), no control characters. Both '\'
// and '/' count as separators, since either separates folders somewhere.
bool isSafeEntryName(const QString &relName);

// A text's length limit in the format: 65,535 code units and the zero unit.
constexpr qint32 APKMaxTextUnits = 65536;
