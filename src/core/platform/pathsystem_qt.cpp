// SPDX-License-Identifier: GPL-3.0-or-later
// The resolver's calls where the system calls of pathsystem_posix.cpp are not
// available, through Qt's file classes.

#include "core/platform/pathsystem.h"

#if !defined(Q_OS_LINUX)

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace pathsystem {

// Takes no base handle, so the full path is always looked at. Only milliseconds are known here,
// and nanoseconds are derived from them: 1500 ms gives 1,500,000,000 ns. When the time is not
// valid, the defaults 0 and -1 stay and mean "unknown".
PathState statPath(const QString &path, int, qsizetype)
{
    PathState st;
    const QFileInfo info(path);
    if (!info.exists())
        return st;
    st.kind = info.isFile() ? PathKind::File : info.isDir() ? PathKind::Folder : PathKind::Other;
    const QDateTime modified = info.lastModified();
    if (modified.isValid()) {
        st.modifiedMs = modified.toMSecsSinceEpoch();
        st.modifiedNs = st.modifiedMs * 1000000;
    }
    return st;
}

// No folder handle exists here, so callers keep passing -1 and statPath() takes the whole path.
int openFolder(const QString &)
{
    return -1;
}

// Nothing to give back, since openFolder() never opens anything.
void closeFolder(int) {}

// Hidden and System widen the listing so that hidden and system entries are named as well.
QStringList entryNames(const QString &dir)
{
    QStringList names;
    QDirIterator entries(dir, QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        names.append(entries.fileName());
    }
    return names;
}

} // namespace pathsystem

// QFileInfo follows a link for isDir() and isFile(), so a link takes its target's kind. A link
// that points nowhere fails exists() and stays Missing. nameNotUtf8 is never set on this path.
std::vector<FolderEntry> folderEntries(const QString &dir)
{
    std::vector<FolderEntry> entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        FolderEntry entry;
        entry.name = info.fileName();
        entry.link = info.isSymLink();
        entry.kind = info.isDir()    ? PathKind::Folder
                     : info.isFile() ? PathKind::File
                     : info.exists() ? PathKind::Other
                                     : PathKind::Missing;
        entries.push_back(std::move(entry));
    }
    return entries;
}

#endif
