// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private copy of an MSTS installation (the sample one, or a fixture) in a
// temporary folder, for tests that change or remove files. The copy goes
// with the object.

#include <QString>
#include <QTemporaryDir>

class TempInstallation
{
public:
    explicit TempInstallation(const QString &from = QStringLiteral(VELNOR_SAMPLES_DIR));

    // The root of the copy; empty when no temporary folder could be made.
    QString path() const { return m_path; }
    QString filePath(const QString &relative) const { return m_path + u'/' + relative; }
    // The temporary folder the copy lies in ("msts" below it), for other files.
    const QTemporaryDir &dir() const { return m_dir; }

    // Copies every file below `from` (hidden ones too) into `to`, making the
    // folders on the way.
    static void copyTree(const QString &from, const QString &to);

private:
    QTemporaryDir m_dir;
    QString m_path;
};
