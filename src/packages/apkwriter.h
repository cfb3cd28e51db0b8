// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing an activity package (layout: activitypackage.h): a package object
// in, the bytes of a package file out. Only the route fields and each entry's
// FileRelName and FileData are written; FileSize is taken from FileData.

#include "packages/activitypackage.h"

#include <QByteArray>
#include <QString>

// The payload of `package`, uncompressed. False (and `errorText` says why)
// when a text is longer than 65,535 code units or an entry's data is longer
// than 2^31 - 1 bytes: such a package could not be read back.
bool EncodeActivityPackagePayload(const TActivityPackage &package, QByteArray *payload,
                                  QString *errorText = nullptr);

// The whole package file: the payload in one gzip member with the fixed header.
bool WriteActivityPackage(const TActivityPackage &package, QByteArray *fileBytes,
                          QString *errorText = nullptr);

// Writes the package file `fileName`, replacing it only once every byte was
// written (the package is built and compressed in memory first). False with
// `errorText` when the package cannot be encoded or the file not written.
bool SaveActivityPackage(const TActivityPackage &package, const QString &fileName,
                         QString *errorText = nullptr);
