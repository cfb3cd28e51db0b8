// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/shell.h"

#include "core/i18n/messages.h"
#include "core/platform/filemove.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>

namespace {
// Set by setShell() without taking ownership; shell() falls back to the CliShell while it is null.
Shell *g_shell = nullptr;

Shell *fallbackShell()
{
    // Built on first use and kept until the process ends, so the pointer handed out stays valid.
    static CliShell fallback;
    return &fallback;
}

// Drops the cached entries of the parent folder under both its absolute form and its form as
// given. For "a/b.txt" run from /home, that is "/home/a" and "a", so neither lookup still finds
// the old entry.
void invalidateParent(const QString &path)
{
    invalidatePathCache(QFileInfo(path).absolutePath());
    invalidatePathCache(QFileInfo(path).path());
}

void report(const ShellResult &result, const ShellOptions &options)
{
    // One warning box holds every failure, one "path: reason" per line joined by CRLF. It is shown
    // only when the options ask for it and something failed.
    if (options.reportFailures && !result.failed.isEmpty())
        prompter()->message(PromptIcon::Warning, result.failed.join(QStringLiteral("\r\n")));
}

// Finds the entry, checks it may be touched; on failure records why.
QString checkedSource(const QString &path, const ShellOptions &options, ShellResult *result)
{
    // Resolution ignores case; an empty result means nothing matched, and the failure is recorded
    // under the path as the caller gave it.
    const QString resolved = resolvePath(path);
    if (resolved.isEmpty()) {
        result->failed.append(path + QStringLiteral(": not found"));
        return QString();
    }
    if (!isInside(resolved, options.insideDir)) {
        result->failed.append(path + QStringLiteral(": outside ") +
                              QDir::toNativeSeparators(options.insideDir));
        return QString();
    }
    return resolved;
}

bool removeEntry(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // A symbolic link to a folder goes to QFile, which removes the link itself instead of
    // descending into its target.
    if (info.isDir() && !info.isSymLink()) {
        // removeRecursively() may delete part of the tree before it fails; the entry then still
        // counts as failed.
        if (QDir(path).removeRecursively())
            return true;
        *error = QStringLiteral("the folder could not be removed completely");
        return false;
    }
    QFile file(path);
    if (file.remove())
        return true;
    *error = file.errorString();
    return false;
}

bool trashEntry(const QString &path, QString *error)
{
    // Qt looks for the trash below the generic data folder and puts it in the
    // wrong place when that folder is missing.
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!dataDir.isEmpty())
        QDir().mkpath(dataDir);
    QFile file(path);
    if (file.moveToTrash())
        return true;
    *error = file.errorString().isEmpty() ? QStringLiteral("could not be moved to the trash")
                                          : file.errorString();
    return false;
}

// Started detached, so nothing waits for the opener; the result only says whether it could be
// started.
bool startOpener(const QStringList &args)
{
#if defined(Q_OS_WIN)
    return QProcess::startDetached(QStringLiteral("explorer.exe"), args);
#elif defined(Q_OS_MACOS)
    return QProcess::startDetached(QStringLiteral("open"), args);
#else
    return QProcess::startDetached(QStringLiteral("xdg-open"), args);
#endif
}
} // namespace

Shell::~Shell() = default;

ShellResult Shell::deleteFiles(const QStringList &paths, bool toTrash, const ShellOptions &options)
{
    ShellResult result;
    for (const QString &path : paths) {
        // Each entry is handled on its own: one that fails its checks is recorded and the loop
        // goes on with the next.
        const QString source = checkedSource(path, options, &result);
        if (source.isEmpty())
            continue;
        QString error;
        const bool ok = toTrash ? trashEntry(source, &error) : removeEntry(source, &error);
        // Invalidated even after a failure, because a partly removed folder has still changed.
        invalidateParent(source);
        if (ok)
            ++result.done;
        else
            result.failed.append(QDir::toNativeSeparators(source) + QStringLiteral(": ") + error);
    }
    report(result, options);
    return result;
}

ShellResult Shell::moveFiles(const QStringList &paths, const QString &targetDir,
                             const ShellOptions &options)
{
    ShellResult result;
    const QString target = makePath(targetDir);
    if (target.isEmpty()) {
        // The system's reason: a file stands there, or the folder above refuses.
        const int error = errno;
        const QFileInfo there(targetDir);
        // A plain file standing at targetDir gives the system's ENOTDIR text instead of whatever
        // errno held.
        const QString reason = qt_error_string(there.exists() && !there.isDir() ? ENOTDIR : error);
        // Nothing can be moved without the target, so every path fails with the same reason.
        for (const QString &path : paths)
            result.failed.append(
                path + QStringLiteral(": ") +
                fmt(sShellFolderNotMade, QDir::toNativeSeparators(targetDir), reason));
        report(result, options);
        return result;
    }
    for (const QString &path : paths) {
        const QString source = checkedSource(path, options, &result);
        if (source.isEmpty())
            continue;
        const QString name = QFileInfo(source).fileName();
        // Names are kept, so two sources with the same file name collide and the second one fails
        // as TargetExists.
        const QString dest = target + u'/' + name;
        const FileMoveResult moved = moveFileNoReplace(source, dest);
        // An existing destination gets its own message naming the target folder; any other failure
        // carries the mover's error text.
        if (moved.ok())
            ++result.done;
        else if (moved.status == FileMoveResult::TargetExists)
            result.failed.append(QDir::toNativeSeparators(source) + QStringLiteral(": ") +
                                 fmt(sShellExistsIn, QDir::toNativeSeparators(target)));
        else
            result.failed.append(QDir::toNativeSeparators(source) + QStringLiteral(": ") +
                                 moved.error);
    }
    report(result, options);
    return result;
}

Shell *shell()
{
    return g_shell ? g_shell : fallbackShell();
}

void setShell(Shell *s)
{
    g_shell = s;
}

// ---------------------------------------------------------------------------
// CliShell

bool CliShell::openPath(const QString &path)
{
    // Resolving first lets a differently cased name still open; a missing path fails without
    // starting anything.
    const QString resolved = resolvePath(path);
    if (resolved.isEmpty())
        return false;
    return startOpener({QDir::toNativeSeparators(QFileInfo(resolved).absoluteFilePath())});
}

bool CliShell::revealInFileManager(const QString &path)
{
    const QString resolved = resolvePath(path);
    if (resolved.isEmpty())
        return false;
    const QString absolute = QFileInfo(resolved).absoluteFilePath();
#if defined(Q_OS_WIN)
    // The /select, switch and the path form one argument, so explorer opens the folder with the
    // entry selected.
    return QProcess::startDetached(
        QStringLiteral("explorer.exe"),
        {QStringLiteral("/select,") + QDir::toNativeSeparators(absolute)});
#elif defined(Q_OS_MACOS)
    return QProcess::startDetached(QStringLiteral("open"), {QStringLiteral("-R"), absolute});
#else
    // Without a session bus connection in the core, open the folder.
    return startOpener({QFileInfo(absolute).absolutePath()});
#endif
}

bool CliShell::openUrl(const QString &url)
{
    // An empty address fails at once instead of starting the opener with no argument.
    if (url.isEmpty())
        return false;
    return startOpener({url});
}

// ---------------------------------------------------------------------------
// ScriptedShell

bool ScriptedShell::openPath(const QString &path)
{
    // Logs the path as given, unresolved, and answers openResult whatever the path is.
    log.append(QStringLiteral("open: ") + path);
    return openResult;
}

bool ScriptedShell::revealInFileManager(const QString &path)
{
    log.append(QStringLiteral("reveal: ") + path);
    return openResult;
}

bool ScriptedShell::openUrl(const QString &url)
{
    log.append(QStringLiteral("url: ") + url);
    return openResult;
}

ShellResult ScriptedShell::deleteFiles(const QStringList &paths, bool toTrash,
                                       const ShellOptions &options)
{
    for (const QString &path : paths)
        log.append((toTrash ? QStringLiteral("trash: ") : QStringLiteral("delete: ")) + path);
    // Without real file work, every path counts as done and none fails, so callers see full
    // success.
    if (!performFileOperations) {
        ShellResult r;
        r.done = int(paths.size());
        return r;
    }
    // The log line above keeps which kind was asked for; the real deletion runs with toTrash
    // forced off.
    return Shell::deleteFiles(paths, false, options);
}

ShellResult ScriptedShell::moveFiles(const QStringList &paths, const QString &targetDir,
                                     const ShellOptions &options)
{
    for (const QString &path : paths)
        log.append(QStringLiteral("move: ") + path + QStringLiteral(" -> ") + targetDir);
    if (!performFileOperations) {
        ShellResult r;
        r.done = int(paths.size());
        return r;
    }
    // Real moves go through the base class with its insideDir checks and its refusal to overwrite.
    return Shell::moveFiles(paths, targetDir, options);
}
