// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/apkwriter.h"

#include "packages/gzipmember.h"
#include "text/atomicsave.h"

#include <QtEndian>

#include <limits>

namespace {

void appendInt32(QByteArray &out, qint32 value)
{
    char bytes[4];
    // Bytes are written little-endian whatever the host's byte order.
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

bool appendText(QByteArray &out, const QString &text, QString *errorText)
{
    // The stored count is size + 1 and must not pass APKMaxTextUnits. So 65,535 units (count
    // 65,536) are accepted and 65,536 units are refused.
    if (text.size() >= APKMaxTextUnits) {
        if (errorText)
            *errorText = QStringLiteral("text longer than 65535 characters: ") + text.left(80);
        return false;
    }
    // The count includes the zero unit: "abc" is written as 4, then 8 bytes.
    appendInt32(out, qint32(text.size() + 1));
    const qsizetype at = out.size();
    out.resize(at + (text.size() + 1) * 2);
    qToLittleEndian<quint16>(text.utf16(), text.size(), out.data() + at);
    // The copy filled all but the last unit. These two bytes write the terminating zero unit.
    out[out.size() - 2] = 0;
    out[out.size() - 1] = 0;
    return true;
}

void setError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

} // namespace

bool EncodeActivityPackagePayload(const TActivityPackage &package, QByteArray *payload,
                                  QString *errorText)
{
    payload->clear();
    QByteArray out;
    qint64 total = 0;
    for (const TAPKElem &e : package.Files)
        total += e.FileData.size() + 6 + 2 * e.FileRelName.size();
    out.reserve(qsizetype(std::min<qint64>(total + 1024, std::numeric_limits<int>::max())));
    if (!appendText(out, package.RouteName, errorText) || !appendText(out, package.RouteDir, errorText)
        || !appendText(out, package.RouteID, errorText))
        return false;
    appendInt32(out, package.RouteTrackSerial);
    appendInt32(out, qint32(package.Files.size()));
    for (const TAPKElem &e : package.Files) {
        // FileSize is a qint32 in the format, so larger data could not be declared.
        if (e.FileData.size() > std::numeric_limits<qint32>::max()) {
            setError(errorText, QStringLiteral("file too large for a package: ") + e.FileRelName);
            return false;
        }
        // The written size comes from FileData, so a stale e.FileSize is never stored.
        appendInt32(out, qint32(e.FileData.size()));
        if (!appendText(out, e.FileRelName, errorText))
            return false;
        out.append(e.FileData);
    }
    *payload = std::move(out);
    return true;
}

bool WriteActivityPackage(const TActivityPackage &package, QByteArray *fileBytes, QString *errorText)
{
    fileBytes->clear();
    QByteArray payload;
    if (!EncodeActivityPackagePayload(package, &payload, errorText))
        return false;
    QByteArray bytes = gzipCompress(payload);
    // An empty compressed result is taken as failure, leaving fileBytes cleared.
    if (bytes.isEmpty()) {
        setError(errorText, QStringLiteral("compression failed"));
        return false;
    }
    *fileBytes = std::move(bytes);
    return true;
}

bool SaveActivityPackage(const TActivityPackage &package, const QString &fileName, QString *errorText)
{
    QByteArray bytes;
    // Because of the short-circuit, the file is not touched when encoding or compression fails.
    return WriteActivityPackage(package, &bytes, errorText)
           && saveFileAtomically(fileName, bytes, errorText);
}
