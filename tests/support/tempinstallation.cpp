// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/tempinstallation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

TempInstallation::TempInstallation(const QString &from)
{
    // Without a temporary folder, m_path stays empty and nothing is copied.
    if (!m_dir.isValid())
        return;
    m_path = m_dir.filePath(QStringLiteral("msts"));
    copyTree(from, m_path);
}

void TempInstallation::copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Each file keeps its path relative to from, so from/ROUTES/a.trk becomes to/ROUTES/a.trk;
        // its folders are made first because QFile::copy does not create them.
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}
