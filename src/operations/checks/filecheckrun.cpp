#include "operations/checks/filecheckrun.h"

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
    std::function<void(const QString &file)> onFile;
    // Asked before every entry; true ends the walk.
    std::function<bool()> stopped;
    bool cancelled = false;
};

void walkFolder(const QString &folder, WalkState &state)
{
    // By name without regard to case; names that differ in case only, in
    // the order of their code units. The entries come with their kinds from
    // the listing: no status call per file.
    struct Entry
    {
        QString key;
        FolderEntry entry;
    };
    std::vector<Entry> entries;
    for (FolderEntry &e : folderEntries(folder))
        entries.push_back({e.name.toLower(), std::move(e)});
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int byKey = a.key.compare(b.key);
        return byKey != 0 ? byKey < 0 : a.entry.name < b.entry.name;
    });
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    for (const Entry &e : entries) {
        if (!state.cancelled && state.stopped())
            state.cancelled = true;
        if (state.cancelled)
            return;
        // A linked folder is not entered (it may lead back up the tree).
        if (e.entry.kind == PathKind::Folder) {
            if (!e.entry.link)
                walkFolder(prefix + e.entry.name, state);
        } else if (ExtensionListed(e.entry.name, state.extensions)) {
            state.onFile(prefix + e.entry.name);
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
            state.onFile(info.absoluteFilePath());
        if (state.cancelled)
            break;
    }
}

// The checks of the files the feed announces; fileAt(i) gives file i.
template <typename FileAt>
TFileCheckResult runChecks(orderedrun::Feed &feed, FileAt fileAt, TFileCheckKind kind,
                           const TFileCheckOptions &options)
{
    TFileCheckResult result;
    // The texts the workers read are built here, on this thread, first.
    (void)SIMISAStatusText(psSuccessful);
    (void)SIMISAFileErrorText(fetCannotOpen);
    (void)AnsiCodePageName();
    using Row = std::optional<TSyntaxCheckData>;
    const bool finished = orderedrun::run<Row>(
        feed, {}, options.workers,
        [&] { return [&](int i) { return CheckFile(kind, fileAt(i)); }; },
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
    WalkState state{extensions, [&](const QString &file) { files.append(file); },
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
    return runChecks(feed, [&](int i) { return files.at(i); }, kind, options);
}

TFileCheckResult CheckPaths(TFileCheckKind kind, const QStringList &paths,
                            const QStringList &extensions, const TFileCheckOptions &options)
{
    // The walk feeds the workers as it finds the files, on a thread of its
    // own; it stops when the run is cancelled (the feed closes).
    orderedrun::Feed feed;
    std::deque<QString> found;
    std::mutex foundMutex;
    std::thread walker([&] {
        WalkState state{extensions,
                        [&](const QString &file) {
                            {
                                const std::lock_guard lock(foundMutex);
                                found.push_back(file);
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
            return found[size_t(i)];
        },
        kind, options);
    walker.join();
    result.roots = paths;
    return result;
}
