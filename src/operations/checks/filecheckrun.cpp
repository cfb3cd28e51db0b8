#include "operations/checks/filecheckrun.h"

#include "core/platform/statussink.h"
#include "operations/checks/orderedrun.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Folder entries listed between two looks at the cancel flag.
constexpr int EntriesPerPoll = 256;

struct WalkState
{
    const QStringList &extensions;
    QStringList files;
    int sincePoll = 0;
    bool cancelled = false;

    bool pollCancel()
    {
        if (++sincePoll < EntriesPerPoll)
            return cancelled;
        sincePoll = 0;
        if (statusSink()->cancelablePoll())
            cancelled = true;
        return cancelled;
    }
};

void walkFolder(const QString &folder, WalkState &state)
{
    QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : std::as_const(entries)) {
        if (state.pollCancel())
            return;
        if (entry.isDir()) {
            if (!entry.isSymLink())
                walkFolder(entry.filePath(), state);
        } else if (ExtensionListed(entry.fileName(), state.extensions)) {
            state.files.append(entry.filePath());
        }
    }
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
    WalkState state{extensions, {}};
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.isDir())
            walkFolder(info.absoluteFilePath(), state);
        else
            state.files.append(info.absoluteFilePath());
        if (state.cancelled)
            break;
    }
    return state.files;
}

TFileCheckResult RunFileChecks(const QStringList &files, TFileCheckKind kind,
                               const TFileCheckOptions &options)
{
    TFileCheckResult result;
    // The texts the workers read are built here, on this thread, first.
    (void)SIMISAStatusText(psSuccessful);
    (void)SIMISAFileErrorText(fetCannotOpen);
    (void)AnsiCodePageName();
    using Row = std::optional<TSyntaxCheckData>;
    const bool finished = orderedrun::run<Row>(
        int(files.size()), {}, options.workers,
        [&] { return [&](int i) { return CheckFile(kind, files.at(i)); }; },
        [&](Row &&row) {
            if (!row)
                return;
            if (options.onRow)
                options.onRow(*row);
            result.rows.append(std::move(*row));
        },
        [&](int i) { return files.at(i); });
    result.cancelled = !finished;
    return result;
}

TFileCheckResult CheckPaths(TFileCheckKind kind, const QStringList &paths,
                            const QStringList &extensions, const TFileCheckOptions &options)
{
    return RunFileChecks(CollectCheckFiles(paths, extensions), kind, options);
}
