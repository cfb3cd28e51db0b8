// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/gzipmember.h"

#include <zlib.h>

#include <algorithm>

namespace {

// The two gzip identification bytes; deflateStart rejects any member that does not begin with
// them.
constexpr unsigned char Id1 = 0x1F;
constexpr unsigned char Id2 = 0x8B;
// Compression method 8 is deflate, the only method gzipDecompress accepts.
constexpr unsigned char MethodDeflate = 8;
// FLG bits of the header; FlagReserved covers the three top bits, and any of them set makes the
// member corrupt.
constexpr unsigned char FlagHCrc = 0x02;
constexpr unsigned char FlagExtra = 0x04;
constexpr unsigned char FlagName = 0x08;
constexpr unsigned char FlagComment = 0x10;
constexpr unsigned char FlagReserved = 0xE0;
// The fixed header is ID1, ID2, CM, FLG, four MTIME bytes, XFL and OS. The trailer is the CRC-32
// followed by ISIZE, four bytes each.
constexpr int HeaderSize = 10;
constexpr int TrailerSize = 8;
// zlib counts in unsigned int; feed and take it in pieces below that.
constexpr qsizetype Chunk = 1 << 20;

// Writes the least significant byte first, so 0x12345678 appends 78 56 34 12.
void appendLE32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

quint32 readLE32(const unsigned char *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// Where the deflate data starts after the header and its optional fields, or
// -1 when the header is malformed or truncated.
qsizetype deflateStart(const unsigned char *data, qsizetype size)
{
    // Checks the three fixed bytes before anything else, so a short or foreign buffer never
    // reaches the optional fields.
    if (size < HeaderSize || data[0] != Id1 || data[1] != Id2 || data[2] != MethodDeflate)
        return -1;
    const unsigned char flags = data[3];
    if (flags & FlagReserved)
        return -1;
    qsizetype pos = HeaderSize;
    // FEXTRA is a two-byte little-endian length followed by that many bytes. For example, bytes 05
    // 00 at offset 10 move pos to 17.
    if (flags & FlagExtra) {
        if (size - pos < 2)
            return -1;
        const qsizetype length = qsizetype(data[pos]) | (qsizetype(data[pos + 1]) << 8);
        pos += 2;
        if (size - pos < length)
            return -1;
        pos += length;
    }
    // FNAME comes before FCOMMENT, and each is a zero-terminated string. pos moves one past the
    // zero, and a missing terminator means a truncated header.
    for (const unsigned char flag : {FlagName, FlagComment}) {
        if (!(flags & flag))
            continue;
        const auto *end = static_cast<const unsigned char *>(std::find(data + pos, data + size, 0));
        if (end == data + size)
            return -1;
        pos = end - data + 1;
    }
    // The two FHCRC bytes are skipped without being checked.
    if (flags & FlagHCrc) {
        if (size - pos < 2)
            return -1;
        pos += 2;
    }
    return pos;
}

} // namespace

QByteArray gzipCompress(QByteArrayView payload)
{
    z_stream zs{};
    // A negative window makes zlib produce raw deflate with no zlib wrapper, so the gzip header
    // and trailer are built here by hand.
    if (deflateInit2(&zs, 6, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out;
    out.reserve(HeaderSize + payload.size() / 3 + 64);
    // FLG is 0, so no optional fields follow the ten header bytes.
    const char header[HeaderSize] = {char(Id1), char(Id2), char(MethodDeflate), 0, 0, 0, 0, 0, 0, 0};
    out.append(header, HeaderSize);

    const auto *in = reinterpret_cast<const Bytef *>(payload.data());
    qsizetype left = payload.size();
    int rc = Z_OK;
    // The loop runs at least once, so an empty payload still gets Z_FINISH and a complete empty
    // stream.
    do {
        const qsizetype take = std::min(left, Chunk);
        zs.next_in = const_cast<Bytef *>(in);
        zs.avail_in = uInt(take);
        in += take;
        left -= take;
        // Only the last piece finishes the stream; earlier pieces let zlib keep output pending.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // Repeats while zlib fills the whole slice, because more output may be pending. When
        // finishing, it also repeats until Z_STREAM_END.
        do {
            const qsizetype at = out.size();
            // Each slice is sized by deflateBound for the unread input plus some slack, and the
            // unused tail is cut off again right after deflate.
            const qsizetype room = qsizetype(deflateBound(&zs, zs.avail_in)) + 64;
            out.resize(at + room);
            zs.next_out = reinterpret_cast<Bytef *>(out.data() + at);
            zs.avail_out = uInt(room);
            rc = deflate(&zs, flush);
            out.resize(at + room - qsizetype(zs.avail_out));
            if (rc == Z_STREAM_ERROR) {
                deflateEnd(&zs);
                return {};
            }
        } while (zs.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    } while (left > 0);
    deflateEnd(&zs);

    // The CRC and the length both cover the uncompressed payload; ISIZE keeps only the low 32 bits
    // of the length.
    appendLE32(out, quint32(crc32_z(0L, reinterpret_cast<const Bytef *>(payload.data()),
                                    z_size_t(payload.size()))));
    appendLE32(out, quint32(quint64(payload.size()) & 0xFFFFFFFFu));
    return out;
}

GzipStatus gzipDecompress(QByteArrayView member, QByteArray *payload, qsizetype limit)
{
    // Cleared first, so every early return leaves the output empty.
    payload->clear();
    const auto *data = reinterpret_cast<const unsigned char *>(member.data());
    const qsizetype size = member.size();
    const qsizetype start = deflateStart(data, size);
    // A start equal to size means the header is followed by no deflate data at all.
    if (start < 0 || start >= size)
        return GzipStatus::Corrupt;

    z_stream zs{};
    // Raw inflate, because deflateStart has already consumed the gzip header.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return GzipStatus::Corrupt;
    QByteArray out;
    qsizetype inPos = start;
    int rc = Z_OK;
    GzipStatus status = GzipStatus::Ok;
    while (rc != Z_STREAM_END) {
        // New input is fed in Chunk-sized pieces only once zlib has used up the previous piece.
        // Running out before Z_STREAM_END means a truncated stream.
        if (zs.avail_in == 0) {
            if (inPos >= size) {
                status = GzipStatus::Corrupt; // the stream ends early
                break;
            }
            const qsizetype take = std::min(size - inPos, Chunk);
            zs.next_in = const_cast<Bytef *>(data + inPos);
            zs.avail_in = uInt(take);
            inPos += take;
        }
        if (out.size() >= limit) {
            // Full: one more byte out means the limit is passed.
            unsigned char probe;
            zs.next_out = &probe;
            zs.avail_out = 1;
            rc = inflate(&zs, Z_NO_FLUSH);
            // A filled probe byte is output past the limit. An empty probe leaves rc to show
            // whether the stream ended exactly at the limit.
            if (zs.avail_out == 0) {
                status = GzipStatus::TooLarge;
                break;
            }
        } else {
            const qsizetype at = out.size();
            // The buffer grows by roughly doubling, from at least 4096 bytes up to Chunk, and
            // never past the limit. For example, with limit 10000 and at 8192, room is 1808.
            const qsizetype room = std::min({limit - at, Chunk, std::max<qsizetype>(at, 4096)});
            out.resize(at + room);
            zs.next_out = reinterpret_cast<Bytef *>(out.data() + at);
            zs.avail_out = uInt(room);
            rc = inflate(&zs, Z_NO_FLUSH);
            out.resize(at + room - qsizetype(zs.avail_out));
        }
        // Z_BUF_ERROR only means no progress with the current buffers; the next pass either feeds
        // more input or reports truncation.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            status = GzipStatus::Corrupt;
            break;
        }
    }
    // What inflate has not consumed follows the deflate data: the trailer.
    const qsizetype trailer = inPos - qsizetype(zs.avail_in);
    inflateEnd(&zs);
    if (status != GzipStatus::Ok)
        return status;
    // Fewer than eight bytes after the deflate data means the trailer is missing or cut short.
    if (size - trailer < TrailerSize)
        return GzipStatus::Corrupt;
    const quint32 crc = quint32(crc32_z(0L, reinterpret_cast<const Bytef *>(out.constData()),
                                        z_size_t(out.size())));
    // Both trailer fields must match the produced bytes. For example, a 5-byte payload needs ISIZE
    // 05 00 00 00.
    if (readLE32(data + trailer) != crc
        || readLE32(data + trailer + 4) != quint32(quint64(out.size()) & 0xFFFFFFFFu))
        return GzipStatus::Corrupt;
    *payload = std::move(out);
    return GzipStatus::Ok;
}
