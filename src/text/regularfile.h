// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a whole file that the user named or that a folder listing found.
// Only regular files are read: a device (/dev/zero), a pipe or a socket would
// never end or would block, and a folder has no bytes. A file larger than the
// caller's limit is refused before a byte is read, so a stray disk image named
// "*.act" cannot take the machine's memory.

#include <QByteArray>
#include <QString>

// No MSTS text file comes near this; the largest route databases are a few MiB.
inline constexpr qint64 MSTSTextFileLimit = qint64(64) * 1024 * 1024;

enum class TRegularFileStatus : quint8 {
    Ok,
    CannotOpen, // missing, no permission, ...: the system's reason
    IsFolder,
    NotRegular, // a device, a pipe, a socket
    TooLarge,   // larger than the limit given
    CannotRead, // the system's reason
};

struct TRegularFileRead
{
    TRegularFileStatus status = TRegularFileStatus::CannotOpen;
    QString reason; // the system's reason for CannotOpen and CannotRead
    bool ok() const { return status == TRegularFileStatus::Ok; }
};

// Reads all of `fileName` into `bytes` when it is a regular file (a link counts
// as what it points to) of at most `limit` bytes. On failure `bytes` is left
// as it was. Never blocks on a pipe and never throws.
TRegularFileRead readRegularFile(const QString &fileName, qint64 limit, QByteArray *bytes);

// The reason of a failed read for a message: the system's reason, or a
// localized one for a folder, a file that is not a regular one and a file
// over the limit (the parser's file-error texts).
QString regularFileReason(const TRegularFileRead &read);
