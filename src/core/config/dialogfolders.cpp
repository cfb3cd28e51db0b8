// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/dialogfolders.h"

#include "core/config/appconfigurator.h"
#include "core/config/inifile.h"

#include <QDir>
#include <QFileInfo>

namespace DialogFolders {

namespace {

QString section()
{
    return QStringLiteral("dialogfolders");
}

} // namespace

QString start(const QString &kind)
{
    // The remembered folder is consulted only for a named kind and once a settings file path is
    // set; before that, start falls straight through to the installation and then the home folder.
    if (!kind.isEmpty() && !AppConfig.IniFile.isEmpty()) {
        const QString last = AppConfig.Ini().readString(section(), kind);
        // A remembered path that has since vanished, or now names a file, is passed over.
        if (!last.isEmpty() && QFileInfo(last).isDir())
            return last;
    }
    if (!AppConfig.MSTSDir.isEmpty() && QFileInfo(AppConfig.MSTSDir).isDir())
        return AppConfig.MSTSDir;
    return QDir::homePath();
}

void remember(const QString &kind, const QString &chosen)
{
    if (kind.isEmpty() || chosen.isEmpty() || AppConfig.IniFile.isEmpty())
        return;
    const QFileInfo info(chosen);
    // A chosen file gives its containing folder; a path that does not exist is not a folder, so
    // its parent is stored.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    AppConfig.Ini().writeString(section(), kind, QDir::fromNativeSeparators(folder));
}

} // namespace DialogFolders
