// SPDX-License-Identifier: GPL-3.0-or-later
// CRC-32 in its one-shot forms: bytes, the low bytes of text, a stream from
// its position, a file.

#include "text/crc32.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Crc32, StandardChecksumAndTextForm)
{
    EXPECT_EQ(CRC32OfBytes(QByteArray("123456789")), 0xCBF43926u);
    EXPECT_EQ(CRC32OfBytes(QByteArray()), 0u);
    // Only the low byte of each code unit counts.
    EXPECT_EQ(CRC32OfText(u"123456789"), 0xCBF43926u);
    EXPECT_EQ(CRC32OfText(u"\u0131\u0232\u03339"), CRC32OfText(u"1239"));
    EXPECT_EQ(CRC32OfText(u"123456789xyz", 9), 0xCBF43926u);

    QBuffer buf;
    buf.setData(QByteArray("123456789"));
    ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
    buf.seek(5);
    EXPECT_EQ(CRC32OfStream(&buf), 0xCBF43926u);
    EXPECT_EQ(buf.pos(), 5);

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("f"));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(10000, 'x'));
    f.close();
    EXPECT_EQ(CRC32OfFile(name), CRC32OfBytes(QByteArray(10000, 'x')));
    EXPECT_FALSE(CRC32OfFile(dir.filePath(QStringLiteral("missing"))));
}

} // namespace
