// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/apppaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace apppaths {

namespace {

const char *const LocalizationFileName = "Localization.sil";

// Strips every trailing '/' but keeps a lone "/", so the root stays a folder: "/opt/velnor//"
// becomes "/opt/velnor", while "/" stays "/".
QString withoutTrailingSlash(QString dir)
{
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    return dir;
}

} // namespace

QStringList dataFolders(const QString &programDir)
{
    const QString dir = withoutTrailingSlash(QDir::fromNativeSeparators(programDir));
    QStringList folders{dir};
    // A program in "/usr/bin" also searches "/usr/share/velnor", because cleanPath resolves the
    // ".." to give the share folder directly. Any other folder gives a one-entry list.
    if (QFileInfo(dir).fileName() == QLatin1String("bin"))
        folders.append(QDir::cleanPath(dir + QStringLiteral("/../share/velnor")));
    return folders;
}

QString dataFile(const QString &programDir, const QString &name)
{
    const QStringList folders = dataFolders(programDir);
    for (const QString &dir : folders) {
        const QString path = dir + u'/' + name;
        if (QFileInfo(path).isFile())
            return path;
    }
    // The list always starts with the program's folder, so a file found nowhere is reported as the
    // path beside the program.
    return folders.first() + u'/' + name;
}

bool isInstalled(const QString &programDir)
{
    const QStringList folders = dataFolders(programDir);
    const QString name = QLatin1String(LocalizationFileName);
    // A portable copy unpacked into a folder named bin, with its localization file beside it,
    // still counts as not installed.
    return folders.size() > 1 && !QFileInfo(folders.first() + u'/' + name).isFile() &&
           QFileInfo(folders.at(1) + u'/' + name).isFile();
}

bool isWritableFor(const QString &dir, const QString &file)
{
    if (QFileInfo::exists(file)) {
        QFile f(file);
        // ReadWrite without Truncate leaves the contents as they are, and a read-only file makes
        // the open fail.
        return f.open(QIODevice::ReadWrite); // opening does not change it
    }
    if (!QFileInfo(dir).isDir())
        return false;
    QTemporaryFile probe(dir + QStringLiteral("/.velnor-probe-XXXXXX"));
    return probe.open(); // removed again when `probe` goes
}

QString userBaseFolder(UserFolder kind)
{
#ifdef Q_OS_WIN
    return withoutTrailingSlash(QDir::fromNativeSeparators(QStandardPaths::writableLocation(
        kind == UserFolder::Config ? QStandardPaths::GenericConfigLocation
                                   : QStandardPaths::GenericDataLocation)));
#else
    const char *variable = kind == UserFolder::Config ? "XDG_CONFIG_HOME" : "XDG_STATE_HOME";
    const QString value = qEnvironmentVariable(variable);
    // An unset, empty or relative value falls back to the home folder below.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return withoutTrailingSlash(QDir::cleanPath(value));
    const QString home = withoutTrailingSlash(QDir::cleanPath(QDir::homePath()));
    return home + (kind == UserFolder::Config ? QStringLiteral("/.config")
                                              : QStringLiteral("/.local/state"));
#endif
}

QString userFilesFolder(const QString &programDir)
{
    const QString dir = withoutTrailingSlash(QDir::fromNativeSeparators(programDir));
    // An empty file name never exists, so isWritableFor probes by creating a temporary file in the
    // folder itself.
    if (!isInstalled(dir) && isWritableFor(dir, QString()))
        return dir;
    return userBaseFolder(UserFolder::State) + QStringLiteral("/velnor");
}

} // namespace apppaths
