// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/checks/filecheckrun.h"

#include "core/i18n/messages.h"
#include "core/platform/pathresolver.h"
#include "core/platform/statussink.h"
#include "operations/checks/orderedrun.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// Folder entries listed between two looks at the status sink's cancel flag.
constexpr int EntriesPerPoll = 256;

struct WalkState
{
    const QStringList &extensions;
    // nameNotUtf8: the entry's name cannot be named (FolderEntry); `file`
    // shows it.
    std::function<void(const QString &file, bool nameNotUtf8)> onFile;
    // Asked before every entry; true ends the walk.
    std::function<bool()> stopped;
    bool cancelled = false;
};

void walkFolder(const QString &folder, WalkState &state)
{
    // The entries come with their kinds from the listing: no status call per
    // file.
    std::vector<FolderEntry> entries = folderEntries(folder);
    sortByName(entries);
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    for (const FolderEntry &e : entries) {
        if (!state.cancelled && state.stopped())
            state.cancelled = true;
        if (state.cancelled)
            return;
        // A linked folder is not entered (it may lead back up the tree), nor
        // one that cannot be named: that one is reported, for what it holds
        // goes unchecked.
        if (e.nameNotUtf8) {
            if (e.kind == PathKind::Folder || ExtensionListed(e.name, state.extensions))
                state.onFile(prefix + e.name, true);
        } else if (e.kind == PathKind::Folder) {
            if (!e.link)
                walkFolder(prefix + e.name, state);
        } else if (ExtensionListed(e.name, state.extensions)) {
            state.onFile(prefix + e.name, false);
        }
    }
}

void walkPaths(const QStringList &paths, WalkState &state)
{
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.isDir())
            walkFolder(info.absoluteFilePath(), state);
        else
            state.onFile(info.absoluteFilePath(), false);
        if (state.cancelled)
            break;
    }
}

// The failing row of a file whose name is not valid UTF-8: it is not opened.
TSyntaxCheckData nameNotUtf8Row(const QString &file)
{
    TSyntaxCheckData row;
    row.FileName = file;
    row.FileError = true;
    row.Result = fmt(sNameNotUtf8, file.mid(file.lastIndexOf(u'/') + 1));
    return row;
}

// The checks of the files the feed announces; fileAt(i) gives file i,
// badName(i) whether its name is not valid UTF-8.
template <typename FileAt, typename BadName>
TFileCheckResult runChecks(orderedrun::Feed &feed, FileAt fileAt, BadName badName,
                           TFileCheckKind kind, const TFileCheckOptions &options)
{
    TFileCheckResult result;
    // The texts the workers read are built here, on this thread, first.
    (void)SIMISAStatusText(psSuccessful);
    (void)SIMISAFileErrorText(fetCannotOpen);
    (void)AnsiCodePageName();
    using Row = std::optional<TSyntaxCheckData>;
    const bool finished = orderedrun::run<Row>(
        feed, {}, options.workers,
        [&] {
            return [&](int i) -> Row {
                if (badName(i))
                    return nameNotUtf8Row(fileAt(i));
                return CheckFile(kind, fileAt(i));
            };
        },
        [&](Row &&row) {
            if (!row)
                return;
            if (options.onRow)
                options.onRow(*row);
            result.rows.append(std::move(*row));
        },
        fileAt);
    result.cancelled = !finished;
    return result;
}

} // namespace

bool ExtensionListed(const QString &fileName, const QStringList &extensions)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    if (dot < 0 || dot < slash)
        return false;
    const QStringView ext = QStringView(fileName).mid(dot + 1);
    return std::any_of(extensions.cbegin(), extensions.cend(), [&](const QString &listed) {
        return ext.compare(listed, Qt::CaseInsensitive) == 0;
    });
}

QStringList CollectCheckFiles(const QStringList &paths, const QStringList &extensions)
{
    QStringList files;
    int sincePoll = 0;
    // Names that cannot be named are left out: a path list cannot mark them.
    WalkState state{extensions,
                    [&](const QString &file, bool nameNotUtf8) {
                        if (!nameNotUtf8)
                            files.append(file);
                    },
                    [&] {
                        if (++sincePoll < EntriesPerPoll)
                            return false;
                        sincePoll = 0;
                        return statusSink()->cancelablePoll();
                    }};
    walkPaths(paths, state);
    return files;
}

TFileCheckResult RunFileChecks(const QStringList &files, TFileCheckKind kind,
                               const TFileCheckOptions &options)
{
    orderedrun::Feed feed(int(files.size()), true);
    return runChecks(
        feed, [&](int i) { return files.at(i); }, [](int) { return false; }, kind, options);
}

TFileCheckResult CheckPaths(TFileCheckKind kind, const QStringList &paths,
                            const QStringList &extensions, const TFileCheckOptions &options)
{
    // The walk feeds the workers as it finds the files, on a thread of its
    // own; it stops when the run is cancelled (the feed closes).
    orderedrun::Feed feed;
    std::deque<std::pair<QString, bool>> found; // path, name not UTF-8
    std::mutex foundMutex;
    std::thread walker([&] {
        WalkState state{extensions,
                        [&](const QString &file, bool nameNotUtf8) {
                            {
                                const std::lock_guard lock(foundMutex);
                                found.emplace_back(file, nameNotUtf8);
                            }
                            feed.add();
                        },
                        [&] { return feed.closed(); }};
        walkPaths(paths, state);
        feed.close();
    });
    TFileCheckResult result = runChecks(
        feed,
        [&](int i) {
            const std::lock_guard lock(foundMutex);
            return found[size_t(i)].first;
        },
        [&](int i) {
            const std::lock_guard lock(foundMutex);
            return found[size_t(i)].second;
        },
        kind, options);
    walker.join();
    result.roots = paths;
    return result;
}
