// SPDX-License-Identifier: GPL-3.0-or-later
// The install journal's pruning: the oldest installs go first, by count and
// by the size of what they kept, and the newest always stays.

#include "packages/installjournal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(InstallJournal, PruningRemovesTheOldestAndNeverTheNewest)
{
    struct Case
    {
        int keepCount;
        qint64 maxBytes;
        int left; // the newest ones
    };
    // Four installs, each keeping a replaced file of 100 bytes.
    const Case cases[] = {
        {20, 1000, 4}, {2, 1000, 2}, {20, 250, 2}, {20, 99, 1}, {0, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.keepCount << ' ' << c.maxBytes);
        QTemporaryDir dir;
        const QString work = dir.path() + QStringLiteral("/work");
        const QString root = dir.path() + QStringLiteral("/installs");
        ASSERT_TRUE(QDir().mkpath(work));
        QFile f(work + QStringLiteral("/x"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'o'));
        f.close();
        const QByteArray data("new");
        QStringList ids; // oldest first
        for (int i = 0; i < 4; ++i) {
            QString error;
            const auto r = installjournal::begin(root, QStringLiteral("p.apk"), work, QString(),
                                                 {{QStringLiteral("x"), &data}}, &error);
            ASSERT_TRUE(r) << error.toStdString();
            ids << r->id;
        }
        // A begun install that never got its index, older than the newest.
        ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("00000000-000000-000")));

        installjournal::prune(root, c.keepCount, c.maxBytes);
        QStringList left;
        for (const TInstallRecord &r : installjournal::history(root))
            left.prepend(r.id);
        EXPECT_EQ(left, ids.mid(4 - c.left));
        EXPECT_EQ(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot), left);
    }
}
