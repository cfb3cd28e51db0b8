// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/filemove.h"

#include "core/platform/pathresolver.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <stdio.h> // renameat2
#include <vector>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::atomic<bool> g_renameAcross{false};
std::atomic<qint64> g_failWritesAfter{-1};
std::atomic<int> g_failWritesWith{0};

FileMoveResult failure(int error)
{
    FileMoveResult r;
    r.status = FileMoveResult::Failed;
    r.error = qt_error_string(error);
    return r;
}

FileMoveResult done()
{
    FileMoveResult r;
    r.status = FileMoveResult::Done;
    return r;
}

#if defined(Q_OS_UNIX)

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// write(), or the failure a test asked for once `written` bytes are out.
ssize_t writeSome(int fd, const char *data, size_t size, qint64 written)
{
    const qint64 limit = g_failWritesAfter.load();
    if (limit >= 0) {
        if (written >= limit) {
            errno = g_failWritesWith.load();
            return -1;
        }
        size = std::min<size_t>(size, size_t(limit - written));
    }
    return ::write(fd, data, size);
}

// Copies the open regular file `in` (its status `st`) into the new file
// `to`. 0 on success, else the errno value of the step that failed; the
// partial copy is then removed.
int copyInto(int in, const struct stat &st, const QByteArray &to)
{
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                           st.st_mode & 07777);
    if (out < 0)
        return errno;
    int error = 0;
    qint64 written = 0;
    std::vector<char> buffer(1 << 18);
    while (error == 0) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno != EINTR)
                error = errno;
            continue;
        }
        if (got == 0)
            break;
        // A short write is not the end: write the rest until the system
        // says why it cannot.
        for (ssize_t at = 0; at < got && error == 0;) {
            const ssize_t put = writeSome(out, buffer.data() + at, size_t(got - at), written);
            if (put < 0) {
                if (errno != EINTR)
                    error = errno;
                continue;
            }
            if (put == 0) {
                error = ENOSPC;
                break;
            }
            at += put;
            written += put;
        }
    }
    // On the disk before the original goes; a full disk may show only here.
    if (error == 0 && ::fsync(out) != 0)
        error = errno;
    struct stat copied;
    if (error == 0 && ::fstat(out, &copied) != 0)
        error = errno;
    // The original changed under the copy, or the copy is not what was written.
    if (error == 0 && (copied.st_size != written || written != st.st_size))
        error = EIO;
#if defined(Q_OS_LINUX)
    if (error == 0) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times); // as a move keeps it; the content matters, not this
    }
#endif
    // close() may report a write the system had deferred.
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(to.constData());
    return error;
}

// The folder's entry (a new name in it) on the disk as well.
void syncFolder(const QByteArray &dir)
{
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // not every file system can; the file itself is synced
        ::close(fd);
    }
}

// rename() that refuses an existing target. 0 or the errno value.
int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (g_renameAcross.load())
        return EXDEV;
#if defined(Q_OS_LINUX)
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot refuse by itself.
#endif
    struct stat st;
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

#endif // Q_OS_UNIX

FileMoveResult transfer(const QString &from, const QString &to, bool removeOriginal)
{
    const QFileInfo source(from);
    const QString fromDir = source.absolutePath();
    const QString toDir = QFileInfo(to).absolutePath();
    const bool sameDir = fromDir == toDir;
    FolderChange fromChange(fromDir);
    std::optional<FolderChange> toChange;
    if (!sameDir)
        toChange.emplace(toDir);
    const auto finish = [&](const QString &removed) {
        const QString added = QFileInfo(to).fileName();
        if (sameDir) {
            fromChange.end(removed, added);
        } else {
            fromChange.end(removed, QString());
            toChange->end(QString(), added);
        }
        return done();
    };
    const auto unchanged = [&](FileMoveResult r) {
        fromChange.end(QString(), QString());
        if (toChange)
            toChange->end(QString(), QString());
        return r;
    };
    // `to` is there as written (a link pointing nowhere too) or in another
    // letter case.
    const FolderChange &target = toChange ? *toChange : fromChange;
    const QString toName = QFileInfo(to).fileName();
#if defined(Q_OS_UNIX)
    struct stat present;
    const bool there = ::lstat(native(to).constData(), &present) == 0;
#else
    const bool there = QFileInfo(to).exists() || QFileInfo(to).isSymLink();
#endif
    if (there || target.holds(toName)) {
        FileMoveResult r;
        r.status = FileMoveResult::TargetExists;
        r.error = qt_error_string(EEXIST);
        return unchanged(r);
    }
#if defined(Q_OS_UNIX)
    const QByteArray src = native(from);
    const QByteArray dst = native(to);
    struct stat st;
    if (::lstat(src.constData(), &st) != 0)
        return unchanged(failure(errno));
    if (removeOriginal) {
        const int renamed = renameNoReplace(src, dst);
        if (renamed == 0)
            return finish(source.fileName());
        if (renamed != EXDEV || !S_ISREG(st.st_mode))
            return unchanged(failure(renamed));
    } else if (!S_ISREG(st.st_mode)) {
        return unchanged(failure(S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
    }
    const int in = ::open(src.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0)
        return unchanged(failure(errno));
    int error = ::fstat(in, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    if (error == 0)
        error = copyInto(in, st, dst);
    ::close(in);
    if (error != 0)
        return unchanged(failure(error)); // the partial copy came and went
    if (!removeOriginal)
        return finish(QString());
    syncFolder(native(toDir));
    if (::unlink(src.constData()) != 0) {
        error = errno;
        ::unlink(dst.constData()); // two of them would be no move
        return unchanged(failure(error));
    }
    return finish(source.fileName());
#else
    // Elsewhere Qt's rename refuses an existing target; its copy is checked
    // by the size it leaves.
    if (removeOriginal && QFile::rename(from, to))
        return finish(source.fileName());
    if (!source.isFile() || source.isSymLink())
        return unchanged(failure(EINVAL));
    QFile copy(from);
    if (!copy.copy(to) || QFileInfo(to).size() != source.size()) {
        QFile::remove(to);
        FileMoveResult r;
        r.error = copy.errorString();
        return unchanged(r);
    }
    if (removeOriginal && !QFile::remove(from)) {
        QFile::remove(to);
        return unchanged(failure(EACCES));
    }
    return finish(removeOriginal ? source.fileName() : QString());
#endif
}

} // namespace

FileMoveResult moveFileNoReplace(const QString &from, const QString &to)
{
    return transfer(from, to, true);
}

FileMoveResult copyFileNoReplace(const QString &from, const QString &to)
{
    return transfer(from, to, false);
}

void setFileMoveFaultsForTesting(const FileMoveFaults &faults)
{
    g_renameAcross = faults.renameAcross;
    g_failWritesWith = faults.writeError;
    g_failWritesAfter = faults.failWritesAfter;
}
