// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/regularfile.h"

#include "text/simisaparser.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
#if defined(Q_OS_UNIX)
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads the file behind `fd`, `expected` bytes long by its status; false
// (errno set) on a read error, `tooLarge` when more than `limit` came.
bool readFd(int fd, qint64 expected, qint64 limit, QByteArray *out, bool *tooLarge)
{
    // A regular file of size 0 may still have content (files under /proc):
    // read such a file in blocks up to the limit.
    const qint64 block = 64 * 1024;
    QByteArray data(qsizetype(expected > 0 ? expected : block), Qt::Uninitialized);
    qint64 used = 0;
    for (;;) {
        if (used == data.size()) // told no size: grow by blocks
            data.resize(qsizetype(std::min<qint64>(used + block, limit + 1)));
        const ssize_t n = ::read(fd, data.data() + used, size_t(data.size() - used));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        used += n;
        if (used > limit) {
            *tooLarge = true;
            return true;
        }
        if (expected > 0 && used == expected && used == data.size()) {
            // The common case: the whole file in one read. Asking for one
            // more byte would cost a system call per file; a file that grows
            // while it is read is read as it was.
            break;
        }
    }
    data.truncate(qsizetype(used));
    *out = std::move(data);
    return true;
}
#endif
} // namespace

TRegularFileRead readRegularFile(const QString &fileName, qint64 limit, QByteArray *bytes)
{
    TRegularFileRead result;
    try {
#if defined(Q_OS_UNIX)
        // O_NONBLOCK: opening a pipe without a writer would wait for one.
        const int fd = ::open(QFile::encodeName(fileName).constData(),
                              O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            const int error = errno;
            if (error == EISDIR)
                result.status = TRegularFileStatus::IsFolder;
            else
                result.reason = systemReason(error);
            return result;
        }
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            result.reason = systemReason(errno);
            ::close(fd);
            return result;
        }
        if (S_ISDIR(st.st_mode)) {
            result.status = TRegularFileStatus::IsFolder;
        } else if (!S_ISREG(st.st_mode)) {
            result.status = TRegularFileStatus::NotRegular;
        } else if (st.st_size > limit) {
            result.status = TRegularFileStatus::TooLarge;
        } else {
            QByteArray data;
            bool tooLarge = false;
            if (!readFd(fd, qint64(st.st_size), limit, &data, &tooLarge)) {
                result.status = TRegularFileStatus::CannotRead;
                result.reason = systemReason(errno);
            } else if (tooLarge) {
                result.status = TRegularFileStatus::TooLarge;
            } else {
                *bytes = std::move(data);
                result.status = TRegularFileStatus::Ok;
            }
        }
        ::close(fd);
        return result;
#else
        const QFileInfo info(fileName);
        if (info.isDir()) {
            result.status = TRegularFileStatus::IsFolder;
            return result;
        }
        if (info.exists() && !info.isFile()) {
            result.status = TRegularFileStatus::NotRegular;
            return result;
        }
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            result.reason = file.errorString();
            return result;
        }
        if (file.size() > limit) {
            result.status = TRegularFileStatus::TooLarge;
            return result;
        }
        QByteArray data = file.read(limit + 1);
        if (file.error() != QFileDevice::NoError) {
            result.status = TRegularFileStatus::CannotRead;
            result.reason = file.errorString();
            return result;
        }
        if (data.size() > limit) {
            result.status = TRegularFileStatus::TooLarge;
            return result;
        }
        *bytes = std::move(data);
        result.status = TRegularFileStatus::Ok;
        return result;
#endif
    } catch (const std::bad_alloc &) {
        // Within the limit, but more than this machine can hold just now.
        result.status = TRegularFileStatus::CannotRead;
        result.reason = QString::fromLocal8Bit(std::strerror(ENOMEM));
        return result;
    }
}

QString regularFileReason(const TRegularFileRead &read)
{
    switch (read.status) {
    case TRegularFileStatus::IsFolder:
        return SIMISAFileErrorText(fetIsFolder);
    case TRegularFileStatus::NotRegular:
        return SIMISAFileErrorText(fetNotRegular);
    case TRegularFileStatus::TooLarge:
        return SIMISAFileErrorText(fetTooLarge);
    case TRegularFileStatus::Ok:
    case TRegularFileStatus::CannotOpen:
    case TRegularFileStatus::CannotRead:
        break;
    }
    return read.reason;
}
