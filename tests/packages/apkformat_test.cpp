// SPDX-License-Identifier: GPL-3.0-or-later
// The package file: the gzip member, the payload and the reader's safe forms.

#include "packages/apkreader.h"
#include "packages/apkwriter.h"
#include "packages/gzipmember.h"
#include "support/packagefixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

namespace {

// Tests the activity package format: a gzip member whose payload holds the route name, folder and
// identifier as counted little-endian 16-bit texts, then the track serial and a counted list of
// entries. Each entry is a size, a name text and that many data bytes. The helpers either build
// packages through WriteActivityPackage, or hand-write payloads with int32, text and routeHead and
// wrap them with gzipCompress, so each reader rule can be reached on its own. The tests cover
// byte-exact output against a stored fixture, round trips, optional gzip header fields, damaged
// members, short and malformed payloads, the inflate size limit, entry name checks and the
// writer's text length limit. fixture returns an empty array when the file cannot be opened, which
// the first test asserts against.
QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(VELNOR_TESTS_DIR "/packages/data/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The route name is outside Latin-1, so texts must carry full 16-bit units. The two entries are
// one short file ending in CRLF and one empty file.
TActivityPackage samplePackage()
{
    TActivityPackage p;
    p.RouteName = QStringLiteral("Лесная");
    p.RouteDir = QStringLiteral("LESNAYA");
    p.RouteID = QStringLiteral("lesnaya");
    p.RouteTrackSerial = 12345;
    p.Files.append(apkEntry(QStringLiteral("ROUTES\\LESNAYA\\ACTIVITIES\\a.act"), QByteArray("one\r\n")));
    p.Files.append(apkEntry(QStringLiteral("TRAINS\\CONSISTS\\b.con"), QByteArray()));
    return p;
}

// EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void. On
// failure the test goes on with whatever bytes were produced.
QByteArray packageBytes(const TActivityPackage &p)
{
    QByteArray bytes;
    EXPECT_TRUE(WriteActivityPackage(p, &bytes));
    return bytes;
}

// A payload of hand-written bytes in the writer's gzip member.
QByteArray member(const QByteArray &payload)
{
    return gzipCompress(payload);
}

QByteArray int32(qint32 v)
{
    char b[4];
    // Least significant byte first: int32(7) gives 07 00 00 00.
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

QByteArray text(const QString &s)
{
    // The count is the number of 16-bit units plus one for the closing zero unit. For example,
    // "AB" gives count 3, then 41 00 42 00, then 00 00.
    QByteArray out = int32(qint32(s.size() + 1));
    for (QChar c : s) {
        // Low byte, then high byte of each unit, so characters beyond Latin-1 survive.
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out + QByteArray(2, '\0');
}

QByteArray routeHead(qint32 count)
{
    // A route name, folder and identifier of one letter each, serial 7, then the declared entry
    // count. The caller appends the entries.
    return text(QStringLiteral("R")) + text(QStringLiteral("D")) + text(QStringLiteral("I")) + int32(7)
           + int32(count);
}

} // namespace

TEST(ApkFormat, WriterMatchesTheFixedLayoutByteForByte)
{
    // The fixture was made by another deflate front end with the same
    // parameters (level 6, window 15, memory level 9) and the fixed header.
    const QByteArray golden = fixture("lesnaya.apk");
    ASSERT_FALSE(golden.isEmpty());
    TActivityPackage read;
    // The fixture's second entry is an empty file named empty.con, so reading it covers a
    // zero-size entry.
    ASSERT_TRUE(ReadActivityPackage(golden, &read).ok());
    ASSERT_EQ(read.Files.size(), 2);
    EXPECT_EQ(read.RouteName, QStringLiteral("Лесная"));
    EXPECT_EQ(read.RouteTrackSerial, 12345);
    EXPECT_EQ(read.Files[1].FileRelName, QStringLiteral("TRAINS\\CONSISTS\\empty.con"));
    EXPECT_EQ(read.Files[1].FileSize, 0);
    // Re-encoding what was read must reproduce the fixture byte for byte, so any change in
    // compression settings or header bytes fails here.
    EXPECT_EQ(packageBytes(read), golden);
    // The flag byte and time field are zero, so the output does not vary with when it was written.
    EXPECT_EQ(golden.left(10), QByteArray::fromHex("1f8b0800000000000000"));
}

TEST(ApkFormat, TextsAreCountUnitsAndAZeroUnit)
{
    TActivityPackage p;
    p.RouteName = QStringLiteral("AB");
    QByteArray payload;
    ASSERT_TRUE(EncodeActivityPackagePayload(p, &payload));
    // Route name "AB": count 3, two units and one zero unit, ten bytes in all.
    EXPECT_EQ(payload.left(10), QByteArray::fromHex("03000000410042000000"));
    // Empty route folder and identifier: count 1 and one zero unit each;
    // then the serial -1 and no entries.
    EXPECT_EQ(payload.mid(10), QByteArray::fromHex("010000000000" "010000000000" "ffffffff" "00000000"));
}

TEST(ApkFormat, RoundTripKeepsEveryField)
{
    // -1, 0 and the largest qint32 check that the serial is stored as a signed 32-bit value
    // without clipping.
    for (qint32 serial : {-1, 0, 2147483647}) {
        TActivityPackage p = samplePackage();
        p.RouteTrackSerial = serial;
        // An empty route folder is written as count 1 with one zero unit, and reads back empty.
        p.RouteDir.clear();
        TActivityPackage read;
        const TAPKReadResult r = ReadActivityPackage(packageBytes(p), &read);
        ASSERT_TRUE(r.ok());
        EXPECT_FALSE(r.shortOfEntries());
        EXPECT_EQ(read.RouteTrackSerial, serial);
        EXPECT_EQ(read.RouteDir, QString());
        ASSERT_EQ(read.Files.size(), p.Files.size());
        for (qsizetype i = 0; i < p.Files.size(); ++i) {
            EXPECT_EQ(read.Files[i].FileRelName, p.Files[i].FileRelName);
            EXPECT_EQ(read.Files[i].FileData, p.Files[i].FileData);
            // FileSize is taken from the data actually read.
            EXPECT_EQ(read.Files[i].FileSize, p.Files[i].FileData.size());
            EXPECT_FALSE(read.Files[i].FileRefused);
        }
    }
    // A package with no entries and empty texts still round-trips.
    TActivityPackage empty;
    TActivityPackage read;
    EXPECT_TRUE(ReadActivityPackage(packageBytes(empty), &read).ok());
    EXPECT_TRUE(read.Files.isEmpty());
}

TEST(ApkFormat, OptionalGzipHeaderFieldsAreSkipped)
{
    // The writer's header is the fixed ten bytes with no optional fields. body is everything after
    // it: the deflate data and the trailer.
    const QByteArray plain = packageBytes(samplePackage());
    const QByteArray body = plain.mid(10);
    struct Case
    {
        const char *name;
        char flags;
        QByteArray fields;
    };
    // Fields follow the gzip layout. FEXTRA is a two-byte little-endian length and that many
    // bytes. FNAME and FCOMMENT are zero-terminated, with the terminator counted in the array
    // size. FHCRC is two bytes. The all-four case gives them in that order.
    const Case cases[] = {
        {"FEXTRA", 0x04, QByteArray::fromHex("0300") + "abc"},
        {"FNAME", 0x08, QByteArray("a.apk", 6)},
        {"FCOMMENT", 0x10, QByteArray("made elsewhere", 15)},
        {"FHCRC", 0x02, QByteArray::fromHex("1234")},
        {"all four", 0x1E, QByteArray::fromHex("0100") + "x" + QByteArray("n", 2) + QByteArray("c", 2)
                               + QByteArray::fromHex("0000")},
    };
    for (const Case &c : cases) {
        QByteArray bytes = plain.left(10) + c.fields + body;
        // Byte 3 is the flag byte. The CRC bytes here are not computed from the header, yet the
        // read must still succeed.
        bytes[3] = c.flags;
        TActivityPackage read;
        EXPECT_TRUE(ReadActivityPackage(bytes, &read).ok()) << c.name;
        EXPECT_EQ(read.Files.size(), 2) << c.name;
    }
}

TEST(ApkFormat, DamagedMembersAreRejected)
{
    const QByteArray good = packageBytes(samplePackage());
    TActivityPackage read;
    // Every single changed byte after the header: deflate data and trailer.
    for (qsizetype i = 10; i < good.size(); ++i) {
        QByteArray bad = good;
        // XOR with a non-zero value always changes the byte, so every position in the deflate
        // data, the CRC and the length must make the read fail.
        bad[i] = char(bad[i] ^ 0x5A);
        EXPECT_FALSE(ReadActivityPackage(bad, &read).ok()) << "byte " << i;
        // read never gains entries from a failed read, even though the same object is reused for
        // every position.
        EXPECT_TRUE(read.Files.isEmpty());
    }
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // reserved sets a flag bit outside the four optional fields. method replaces the method byte.
    // openName sets FNAME, but the name has no terminator before the data ends.
    QByteArray reserved = good;
    reserved[3] = char(0x20);
    QByteArray method = good;
    method[2] = 7;
    QByteArray openName = good.left(10) + QByteArray("no terminator");
    openName[3] = 0x08;
    // Losing the eight-byte trailer, whole or by one byte, must fail, as must a header with
    // nothing after it.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"short header", good.left(9)},
        {"header only", good.left(10)},
        {"reserved flag", reserved},
        {"not deflate", method},
        {"unterminated name", openName},
        {"no trailer", good.left(good.size() - 8)},
        {"short trailer", good.left(good.size() - 1)},
        {"not gzip", QByteArray("SIMISA@@@@@@@@@@JINX0a0t______")},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(ReadActivityPackage(c.bytes, &read).ok()) << c.name;
}

TEST(ApkFormat, FewerEntriesThanDeclaredKeepsThoseRead)
{
    // One entry: size 3, the name "A\x", and the data "abc".
    const QByteArray oneEntry = int32(3) + text(QStringLiteral("A\\x")) + QByteArray("abc");
    TActivityPackage read;
    // A payload that ends between entries is not corrupt. The reader keeps what it read and
    // reports the shortfall through shortOfEntries instead of failing.
    const TAPKReadResult r = ReadActivityPackage(member(routeHead(5) + oneEntry), &read);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.shortOfEntries());
    EXPECT_EQ(r.declared, 5);
    EXPECT_EQ(r.read, 1);
    ASSERT_EQ(read.Files.size(), 1);
    EXPECT_EQ(read.Files[0].FileData, QByteArray("abc"));

    // Trailing bytes after the last entry are ignored.
    const TAPKReadResult t = ReadActivityPackage(member(routeHead(1) + oneEntry + "trailing"), &read);
    // With one entry declared and one present, the bytes after it are left unread and not counted
    // as a shortfall.
    EXPECT_TRUE(t.ok());
    EXPECT_FALSE(t.shortOfEntries());
    EXPECT_EQ(read.Files.size(), 1);
}

TEST(ApkFormat, MalformedPayloadsAreCorrupt)
{
    QByteArray noZero = int32(2) + QByteArray("A\0B\0", 4); // no zero unit: all units count
    struct Case
    {
        const char *name;
        QByteArray payload;
        bool ok;
    };
    // Text counts are accepted from 1 to 65536. Counts of 0, -1 and 65537 fail, 65536 zero units
    // pass, and a count whose units run past the end fails. A missing serial, a negative or
    // cut-off entry size, or data shorter than its size all fail. A negative entry count reads as
    // no entries and succeeds.
    const Case cases[] = {
        {"text count 0", int32(0), false},
        {"text count negative", int32(-1), false},
        {"text count above 65536", int32(65537) + QByteArray(65537 * 2, 'a'), false},
        {"text count 65536", int32(65536) + QByteArray(65536 * 2, '\0') + text({}) + text({}) + int32(1)
                                 + int32(0), true},
        {"text cut short", int32(4) + QByteArray("A\0", 2), false},
        {"no serial", text({}) + text({}) + text({}), false},
        {"negative size", routeHead(1) + int32(-1) + text(QStringLiteral("a")), false},
        {"data ends before its size", routeHead(1) + int32(10) + text(QStringLiteral("a")) + "abc", false},
        {"entry size cut", routeHead(1) + QByteArray("\x01\x00", 2), false},
        {"text without zero unit", noZero + text({}) + text({}) + int32(1) + int32(0), true},
        {"negative count", routeHead(-3), true},
    };
    for (const Case &c : cases) {
        TActivityPackage read;
        EXPECT_EQ(ReadActivityPackage(member(c.payload), &read).ok(), c.ok) << c.name;
    }
    // Without a zero unit, every counted unit is kept: count 2 over 41 00 42 00 reads back as
    // "AB".
    TActivityPackage read;
    ASSERT_TRUE(ReadActivityPackage(member(noZero + text({}) + text({}) + int32(1) + int32(0)), &read).ok());
    EXPECT_EQ(read.RouteName, QStringLiteral("AB"));
}

TEST(ApkFormat, PayloadIsBounded)
{
    // A small member that inflates far beyond the limit.
    const QByteArray bomb = member(QByteArray(4 * 1024 * 1024, '\0'));
    // Four MiB of zeros compresses below 64 KiB, so the limit must apply to the inflated output,
    // not to the input size.
    ASSERT_LT(bomb.size(), 64 * 1024);
    QByteArray payload;
    // With a 1 MiB limit the status is TooLarge, and the output is left empty rather than holding
    // a partial payload.
    EXPECT_EQ(gzipDecompress(bomb, &payload, 1024 * 1024), GzipStatus::TooLarge);
    EXPECT_TRUE(payload.isEmpty());
    // A limit equal to the inflated size is accepted, so the bound is inclusive.
    EXPECT_EQ(gzipDecompress(bomb, &payload, 4 * 1024 * 1024), GzipStatus::Ok);
    EXPECT_EQ(payload.size(), 4 * 1024 * 1024);
    TActivityPackage read;
    // The reader takes the same limit as a third argument and fails the whole read when inflation
    // reaches it.
    EXPECT_FALSE(ReadActivityPackage(bomb, &read, 1024 * 1024).ok());
}

TEST(ApkFormat, UnsafeEntryNamesAreRefused)
{
    struct Case
    {
        const char *name;
        bool safe;
    };
    // Accepted: relative backslash names with spaces or dots inside a component. Refused: empty
    // names, a leading separator of either kind, a drive letter with or without a separator, any
    // .. component, empty or . components, a trailing separator, a component such as ". .", the
    // two-backslash prefix and control characters.
    const Case cases[] = {
        {"ROUTES\\R\\ACTIVITIES\\a.act", true},
        {"TRAINS\\CONSISTS\\a b.con", true},
        {"a..b\\.hidden", true},
        {"", false},
        {"\\etc\\passwd", false},
        {"/etc/passwd", false},
        {"C:\\Windows\\x", false},
        {"c:x", false},
        {"ROUTES\\..\\..\\x", false},
        {"ROUTES/../x", false},
        {"..", false},
        {"a\\\\b", false},
        {"a\\.\\b", false},
        {"a\\", false},
        {"a\\. .\\b", false},
        {"\\\\server\\share\\x", false},
        {"a\\b\x01", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isSafeEntryName(QString::fromUtf8(c.name)), c.safe) << c.name;

    // A refused name does not fail the read. The entry is kept and flagged FileRefused, while the
    // others stay unflagged.
    TActivityPackage p = samplePackage();
    p.Files.append(apkEntry(QStringLiteral("..\\..\\evil"), QByteArray("x")));
    TActivityPackage read;
    ASSERT_TRUE(ReadActivityPackage(packageBytes(p), &read).ok());
    EXPECT_FALSE(read.Files[0].FileRefused);
    EXPECT_TRUE(read.Files[2].FileRefused);
}

TEST(ApkFormat, WriterRefusesWhatCouldNotBeReadBack)
{
    TActivityPackage p;
    // 65535 units plus the zero unit gives count 65536, the most the reader takes. One more unit
    // could not be read back, so the writer refuses it and fills why.
    p.RouteName = QString(65535, u'x');
    QByteArray bytes;
    EXPECT_TRUE(WriteActivityPackage(p, &bytes));
    p.RouteName = QString(65536, u'x');
    QString why;
    EXPECT_FALSE(WriteActivityPackage(p, &bytes, &why));
    EXPECT_FALSE(why.isEmpty());
}
