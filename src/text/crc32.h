// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CRC-32 as zlib, gzip and IEEE 802.3 compute it (reflected polynomial
// 0xEDB88320, initial value all ones, result complemented; "123456789" gives
// 0xCBF43926). The table is built once, at compile time.
//
// Besides the one-shot forms there is an incremental form: a running state
// (not yet complemented) that is started with CRC32Init(), fed with
// CRC32Update*() and finished with CRC32Final(). The text tree keys a child's
// path by continuing its parent's state, without re-hashing the whole path.

#include <QtGlobal>

#include <optional>

class QByteArray;
class QIODevice;
class QString;
class QStringView;

constexpr quint32 CRC32Init() { return 0xFFFFFFFFu; }
constexpr quint32 CRC32Final(quint32 state) { return ~state; }

// The 256-entry table of the reflected polynomial.
const quint32 *CRC32Table();
// Four tables for stepping four bytes at once ("slicing by 4"); the first is
// CRC32Table().
const quint32 (*CRC32SliceTables())[256];

// Continues a running state over four bytes packed little-endian in word
// (the first byte in the low bits).
inline quint32 CRC32UpdateWord(const quint32 (*t)[256], quint32 state, quint32 word)
{
    state ^= word;
    return t[3][state & 0xFF] ^ t[2][(state >> 8) & 0xFF] ^ t[1][(state >> 16) & 0xFF] ^
           t[0][state >> 24];
}

// Continues a running state over bytes.
quint32 CRC32UpdateBytes(quint32 state, const void *data, qsizetype size);
// Continues a running state over the low-order byte of each UTF-16 code unit.
quint32 CRC32UpdateText(quint32 state, QStringView text);

// Checksum of a byte block.
quint32 CRC32OfBytes(const QByteArray &bytes);
quint32 CRC32OfBytes(const void *data, qsizetype size);

// Checksum over the low-order byte of the first `count` UTF-16 code units of
// `text` (all of them when count is negative or beyond the end): texts that
// differ only in the high bytes of their units have the same checksum.
quint32 CRC32OfText(QStringView text, qsizetype count = -1);

// Checksum of all bytes of an open, readable device, read from its start in
// blocks of 4096 bytes whatever its position before the call; the position is
// restored afterwards. Empty when the device cannot be read or positioned.
std::optional<quint32> CRC32OfStream(QIODevice *device);

// Checksum of a file on disk, opened for reading only. Empty when the file
// is not a regular file or cannot be opened or read.
std::optional<quint32> CRC32OfFile(const QString &fileName);
