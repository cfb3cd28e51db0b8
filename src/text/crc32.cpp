// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/crc32.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringView>

#include <array>

namespace {
// Entry i is byte i run through eight bit-steps of the reflected polynomial, with no initial value
// or final complement.
constexpr std::array<quint32, 256> makeTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
// t[k][i] is the effect of byte i followed by k zero bytes, so four lookups together advance the
// state by four bytes.
struct SliceTables
{
    quint32 t[4][256];
};

constexpr SliceTables makeSlices()
{
    SliceTables s{};
    const std::array<quint32, 256> base = makeTable();
    for (int i = 0; i < 256; ++i)
        s.t[0][i] = base[size_t(i)];
    // Each table is the previous one advanced by one more zero byte: shift right by 8 and fold the
    // low byte through t[0].
    for (int k = 1; k < 4; ++k)
        for (int i = 0; i < 256; ++i)
            s.t[k][i] = (s.t[k - 1][i] >> 8) ^ s.t[0][s.t[k - 1][i] & 0xFF];
    return s;
}

constexpr SliceTables s_slices = makeSlices();
// Built at compile time and checked against the well-known second entry of the standard table.
static_assert(s_slices.t[0][1] == 0x77073096u);
const quint32 (&s_table)[256] = s_slices.t[0];
} // namespace

const quint32 *CRC32Table()
{
    return s_table;
}

const quint32 (*CRC32SliceTables())[256]
{
    return s_slices.t;
}

quint32 CRC32UpdateBytes(quint32 state, const void *data, qsizetype size)
{
    const auto *p = static_cast<const unsigned char *>(data);
    qsizetype i = 0;
    // Bytes are packed little-endian to match CRC32UpdateWord. With size 10 this takes two words,
    // then the tail loop takes bytes 8 and 9.
    for (; i + 4 <= size; i += 4)
        state = CRC32UpdateWord(s_slices.t, state,
                                quint32(p[i]) | quint32(p[i + 1]) << 8 |
                                    quint32(p[i + 2]) << 16 | quint32(p[i + 3]) << 24);
    for (; i < size; ++i)
        state = s_table[(state ^ p[i]) & 0xFF] ^ (state >> 8);
    return state;
}

quint32 CRC32UpdateText(quint32 state, QStringView text)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Only the low byte of each unit counts, so U+0141 hashes like 'A' (0x41).
    for (; i + 4 <= n; i += 4)
        state = CRC32UpdateWord(s_slices.t, state,
                                quint32(p[i] & 0xFF) | quint32(p[i + 1] & 0xFF) << 8 |
                                    quint32(p[i + 2] & 0xFF) << 16 |
                                    quint32(p[i + 3] & 0xFF) << 24);
    for (; i < n; ++i)
        state = s_table[(state ^ p[i]) & 0xFF] ^ (state >> 8);
    return state;
}

quint32 CRC32OfBytes(const void *data, qsizetype size)
{
    return CRC32Final(CRC32UpdateBytes(CRC32Init(), data, size));
}

quint32 CRC32OfBytes(const QByteArray &bytes)
{
    return CRC32OfBytes(bytes.constData(), bytes.size());
}

quint32 CRC32OfText(QStringView text, qsizetype count)
{
    // A count that is negative or past the end keeps the whole text. A count of 0 gives the
    // checksum of nothing: ~0xFFFFFFFF = 0.
    if (count >= 0 && count < text.size())
        text = text.first(count);
    return CRC32Final(CRC32UpdateText(CRC32Init(), text));
}

std::optional<quint32> CRC32OfStream(QIODevice *device)
{
    if (!device || !device->isReadable())
        return std::nullopt;
    const qint64 oldPos = device->pos();
    // A device that cannot be moved to its start gives no checksum.
    if (!device->seek(0))
        return std::nullopt;
    quint32 state = CRC32Init();
    char buffer[4096];
    bool ok = true;
    for (;;) {
        const qint64 got = device->read(buffer, sizeof buffer);
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        state = CRC32UpdateBytes(state, buffer, got);
    }
    // The old position is restored on a read error as well, and the result of this seek is not
    // checked.
    device->seek(oldPos);
    if (!ok)
        return std::nullopt;
    return CRC32Final(state);
}

std::optional<quint32> CRC32OfFile(const QString &fileName)
{
    // A device would never end and a pipe would wait for a writer.
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return CRC32OfStream(&file);
}
