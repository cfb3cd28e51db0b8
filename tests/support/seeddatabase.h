// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh copy of the seed rolling-stock database for a test to read or
// change: built from the current data/vndb.sql when make-vndb is built, else
// copied from the VNDB.db the build put beside the programs.

#include "core/db/vndatabase.h"
#include "support/clirunner.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Writes the copy to `file`; fails the current test when it cannot.
inline void makeSeedDatabase(const QString &file)
{
    if (CliRunner::available(QStringLiteral("make-vndb"))) {
        const CliResult r = CliRunner(QStringLiteral("make-vndb"))
                                .run({QStringLiteral(VELNOR_SOURCE_DIR "/data/vndb.sql"), file});
        ASSERT_NE(r.code, -1);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    } else {
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELNOR_BIN_DIR "/VNDB.db"), file))
            << "build make-vndb or VNDB.db first";
    }
}

// A test over a fresh seed database in a temporary folder, connected.
class SeedDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dbFile = dir.filePath(QStringLiteral("VNDB.db"));
        makeSeedDatabase(dbFile);
        if (HasFatalFailure())
            return;
        db.ConnectDatabase(dbFile);
    }

    QTemporaryDir dir;
    QString dbFile;
    TVNDatabase db;
};
