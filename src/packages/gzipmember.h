// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One gzip member (RFC 1952) around a raw deflate stream: the outer layer of
// an activity package. Only zlib's deflate and inflate are used; the header
// and the trailer are written and checked here, so that the bytes written are
// exactly those packages have always had.

#include <QByteArray>
#include <QByteArrayView>

// The member the package writer emits: the fixed header 1F 8B 08 00, MTIME 0,
// XFL 0, OS 0; deflate at level 6 with a 15-bit window and memory level 9;
// the CRC-32 and the length of `payload` (little-endian). Empty only when zlib
// fails (out of memory).
QByteArray gzipCompress(QByteArrayView payload);

enum class GzipStatus {
    Ok,
    Corrupt,  // not a gzip member, damaged, or a CRC-32 / length mismatch
    TooLarge, // the decompressed data would exceed the limit
};

// Decompresses the first gzip member of `member` into `*payload`. Accepts and
// skips the optional header fields (FEXTRA, FNAME, FCOMMENT, FHCRC; the header
// CRC is not checked); rejects reserved flag bits, a truncated header or
// stream, and a trailer that does not match the data. Bytes after the trailer
// are ignored. At most `limit` bytes are produced, so a crafted member cannot
// exhaust memory. `*payload` is empty unless the status is Ok.
GzipStatus gzipDecompress(QByteArrayView member, QByteArray *payload, qsizetype limit);
