// SPDX-License-Identifier: GPL-3.0-or-later
// The parsed-file cache parses a file once (letter case ignored), keeps what
// did not parse, and drops the route-scoped entries on their own.

#include "activity/walk/parsedfilecache.h"
#include "text/trmtreenonview.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

void write(const QString &path, const QByteArray &body)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write("SIMISA@@@@@@@@@@JINX0D0t______\r\n\r\n" + body);
}

QString firstName(const std::shared_ptr<TrmTreeNonView> &tree)
{
    return tree && tree->Items()->GetFirstNode() ? tree->Items()->GetFirstNode()->Text() : QString();
}

} // namespace

TEST(ParsedFileCache, ParsesOnceAndDropsRouteFilesOnTheirOwn)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString service = tmp.filePath(QStringLiteral("a.srv"));
    const QString consist = tmp.filePath(QStringLiteral("b.con"));
    const QString broken = tmp.filePath(QStringLiteral("c.con"));
    write(service, "Service ( 1 )");
    write(consist, "Train ( 1 )");
    write(broken, "Train ( ( 1 )");

    ParsedFileCache cache;
    const SIMISALoadOptions options = SIMISALoadOption::CheckSignature;
    const auto first = cache.load(service, options, ParsedFileCache::Scope::Route);
    EXPECT_EQ(firstName(first), QStringLiteral("Service"));
    EXPECT_EQ(firstName(cache.load(consist, options)), QStringLiteral("Train"));
    EXPECT_FALSE(cache.load(broken, options));

    // Changed on disk: the cache still gives what it parsed, whatever the
    // letter case it is asked in; a file that did not parse stays null.
    write(service, "Changed ( 1 )");
    write(consist, "Changed ( 1 )");
    write(broken, "Fixed ( 1 )");
    EXPECT_EQ(cache.load(service.toUpper(), options), first);
    EXPECT_EQ(firstName(cache.load(consist, options)), QStringLiteral("Train"));
    EXPECT_FALSE(cache.load(broken, options));

    cache.dropRouteScoped();
    EXPECT_EQ(firstName(cache.load(service, options)), QStringLiteral("Changed"));
    EXPECT_EQ(firstName(cache.load(consist, options)), QStringLiteral("Train"));
    EXPECT_EQ(firstName(first), QStringLiteral("Service")); // still held by its taker

    cache.clear();
    EXPECT_EQ(firstName(cache.load(consist, options)), QStringLiteral("Changed"));
    EXPECT_EQ(firstName(cache.load(broken, options)), QStringLiteral("Fixed"));
}
