// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The installation the walk benchmarks run on: $VELNOR_BENCH_MSTS, or else the
// generated large one (tools/gen-installation, seed 1) in gen/msts-1 of the
// build folder, written by gen-installation beside the benchmark program the
// first time it is needed. Returns an empty text when it cannot be had.
// Another installation: `name` (a folder in gen/) written with the
// generator's `options`; $VELNOR_BENCH_MSTS stands for the default one only.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>

inline QString generatedInstallation(const char *argv0,
                                     const QString &name = QStringLiteral("msts-1"),
                                     const QStringList &options = {})
{
    const QString binDir = QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
    QString msts = options.isEmpty() ? qEnvironmentVariable("VELNOR_BENCH_MSTS") : QString();
    if (msts.isEmpty())
        msts = QDir::cleanPath(binDir + QStringLiteral("/../gen/") + name);
    if (!QFileInfo(msts + QStringLiteral("/ROUTES")).isDir()) {
        std::printf("writing the generated installation to %s\n", qPrintable(msts));
        const int rc = QProcess::execute(binDir + QStringLiteral("/gen-installation"),
                                         QStringList{QStringLiteral("--out"), msts} + options);
        if (rc != 0) {
            std::printf("gen-installation failed (%d); build it or set VELNOR_BENCH_MSTS\n", rc);
            return QString();
        }
    }
    return msts;
}
