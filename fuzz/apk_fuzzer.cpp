// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the activity package reader: any bytes are read as a
// package file. Beyond "no crash, no sanitizer report" it checks what must
// hold for every input:
//   - a package that reads is written again and reads back the same (route
//     fields, names, data), and its sizes match its data;
//   - a failed read leaves the package empty;
//   - the entry names the reader lets through never leave the target folder.
// Random bytes seldom make it through deflate and the CRC-32 to the payload:
// the first byte chooses whether the rest is read as a package file (even)
// or is the payload, put into a gzip member first (odd).
// A small payload limit keeps each run quick; the limit's path is the same.

#include "fuzzcheck.h"
#include "packages/apkreader.h"
#include "packages/apkwriter.h"
#include "packages/gzipmember.h"

#include <cstdint>

namespace {

bool sameEntries(const TActivityPackage &a, const TActivityPackage &b)
{
    if (a.Files.size() != b.Files.size() || a.RouteName != b.RouteName || a.RouteDir != b.RouteDir
        || a.RouteID != b.RouteID || a.RouteTrackSerial != b.RouteTrackSerial)
        return false;
    for (qsizetype i = 0; i < a.Files.size(); ++i) {
        const TAPKElem &x = a.Files.at(i);
        const TAPKElem &y = b.Files.at(i);
        if (x.FileRelName != y.FileRelName || x.FileData != y.FileData || x.FileRefused != y.FileRefused)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);
    const QByteArray member = (data[0] & 1) ? gzipCompress(rest) : rest.toByteArray();
    const QByteArrayView bytes(member);
    TActivityPackage package;
    const TAPKReadResult r = ReadActivityPackage(bytes, &package, 4 * 1024 * 1024);
    if (!r.ok()) {
        CHECK(package.Files.isEmpty() && package.RouteName.isEmpty());
        return 0;
    }
    CHECK(r.read == package.Files.size());
    for (const TAPKElem &e : package.Files) {
        CHECK(e.FileSize == e.FileData.size());
        CHECK(e.FileRefused == !isSafeEntryName(e.FileRelName));
        if (!e.FileRefused) {
            const QString name = QString(e.FileRelName).replace(u'/', u'\\');
            for (const QString &component : name.split(u'\\'))
                CHECK(!component.isEmpty() && component != QStringLiteral("..") && !component.contains(u':'));
        }
    }
    // Texts cut at a zero unit write back shorter: compare with the read-back.
    QByteArray written;
    if (!WriteActivityPackage(package, &written))
        return 0; // a text of 65,535 units without its zero unit cannot be written
    TActivityPackage again;
    CHECK(ReadActivityPackage(written, &again, 4 * 1024 * 1024 + 1024 * 1024).ok());
    CHECK(sameEntries(package, again));
    return 0;
}
