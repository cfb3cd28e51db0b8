// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/apkreader.h"

#include "packages/gzipmember.h"
#include "text/regularfile.h"

#include <QtEndian>

namespace {

// A cursor over the payload that never reads past its end.
class PayloadCursor
{
public:
    explicit PayloadCursor(const QByteArray &data) : m_data(data) {}

    qsizetype left() const { return m_data.size() - m_pos; }

    bool readInt32(qint32 *value)
    {
        if (left() < 4)
            return false;
        *value = qFromLittleEndian<qint32>(m_data.constData() + m_pos);
        m_pos += 4;
        return true;
    }

    // The code units up to the first zero unit, or all of them.
    bool readText(QString *text)
    {
        qint32 count = 0;
        if (!readInt32(&count) || count < 1 || count > APKMaxTextUnits || left() < qsizetype(count) * 2)
            return false;
        const char *units = m_data.constData() + m_pos;
        qsizetype length = 0;
        while (length < count && qFromLittleEndian<quint16>(units + 2 * length) != 0)
            ++length;
        text->resize(length);
        qFromLittleEndian<quint16>(units, length, text->data());
        m_pos += qsizetype(count) * 2;
        return true;
    }

    bool readBytes(qint32 size, QByteArray *bytes)
    {
        if (size < 0 || left() < size)
            return false;
        *bytes = m_data.mid(m_pos, size);
        m_pos += size;
        return true;
    }

private:
    const QByteArray &m_data;
    qsizetype m_pos = 0;
};

} // namespace

TAPKReadResult ReadActivityPackage(QByteArrayView fileBytes, TActivityPackage *package,
                                   qsizetype payloadLimit)
{
    package->clear();
    TAPKReadResult result;
    QByteArray payload;
    if (gzipDecompress(fileBytes, &payload, payloadLimit) != GzipStatus::Ok)
        return result;

    PayloadCursor cursor(payload);
    TActivityPackage read;
    qint32 count = 0;
    if (!cursor.readText(&read.RouteName) || !cursor.readText(&read.RouteDir)
        || !cursor.readText(&read.RouteID) || !cursor.readInt32(&read.RouteTrackSerial)
        || !cursor.readInt32(&count))
        return result;
    for (qint32 i = 0; i < count; ++i) {
        if (cursor.left() == 0)
            break; // fewer entries than declared: the ones read are the package
        TAPKElem e;
        if (!cursor.readInt32(&e.FileSize) || !cursor.readText(&e.FileRelName)
            || !cursor.readBytes(e.FileSize, &e.FileData))
            return result;
        e.FileRefused = !isSafeEntryName(e.FileRelName);
        read.Files.append(std::move(e));
    }
    *package = std::move(read);
    result.status = APKReadStatus::Ok;
    result.declared = count;
    result.read = package->Files.size();
    return result;
}

TAPKReadResult LoadActivityPackage(const QString &fileName, TActivityPackage *package)
{
    package->clear();
    TAPKReadResult result;
    // Deflate never grows data by much: a file far beyond the payload limit
    // cannot be a package that passes it. Only a regular file is read: a
    // device or a pipe would never end.
    QByteArray bytes;
    const TRegularFileRead read =
        readRegularFile(fileName, APKPayloadLimit + APKPayloadLimit / 64, &bytes);
    if (read.status == TRegularFileStatus::TooLarge)
        return result;
    if (!read.ok()) {
        result.status = APKReadStatus::Unreadable;
        result.errorText = regularFileReason(read);
        return result;
    }
    return ReadActivityPackage(bytes, package);
}
