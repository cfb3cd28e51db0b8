// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The set-up every test of velnor-cli shares: it runs the built program as a
// script does (CliRunner, with its own temporary home) and is skipped when
// the program was not built.

#include "support/clirunner.h"
#include "support/seeddatabase.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class CliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!CliRunner::available())
            GTEST_SKIP() << "velnor-cli is not built";
        setUpFixture();
    }
    // A fixture's own set-up, once the program is known to be there.
    virtual void setUpFixture() {}

    // velnor-cli with `args`, then --ini with the settings file of the
    // temporary home and, when given, --msts `msts`.
    CliResult run(const QStringList &args, const QString &msts = QString()) const
    {
        QStringList all = args;
        all << QStringLiteral("--ini") << cli.iniFile();
        if (!msts.isEmpty())
            all << QStringLiteral("--msts") << msts;
        return cli.run(all);
    }

    static QString samples() { return QStringLiteral(VELNOR_SAMPLES_DIR); }

    CliRunner cli;
};

// With a fresh copy of the seed rolling-stock database, dbFile, for --db.
class CliDatabaseTest : public CliTest
{
protected:
    void setUpFixture() override
    {
        ASSERT_TRUE(dir.isValid());
        dbFile = dir.filePath(QStringLiteral("VNDB.db"));
        makeSeedDatabase(dbFile);
    }

    QTemporaryDir dir;
    QString dbFile;
};
