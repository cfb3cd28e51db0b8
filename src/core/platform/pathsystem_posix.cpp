// SPDX-License-Identifier: GPL-3.0-or-later
// The resolver's calls on Linux, straight to the system.

#include "core/platform/pathsystem.h"

#include <QFile>

#if defined(Q_OS_LINUX)

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pathsystem {

PathState statPath(const QString &path, int baseFd, qsizetype baseLength)
{
    PathState st;
    // Straight to the system: QFileInfo would also convert the time to local
    // time on every call, which costs more than the call itself.
    // ASCII paths (nearly all) need no encoder and no allocation.
    // Below the base only the part after it is needed.
    char ascii[512];
    const qsizetype from = baseFd >= 0 ? baseLength + 1 : 0;
    const qsizetype size = path.size() - from;
    const char16_t *text = reinterpret_cast<const char16_t *>(path.utf16()) + from;
    bool plain = size < qsizetype(sizeof ascii);
    for (qsizetype i = 0; plain && i < size; ++i) {
        const char16_t c = text[i];
        plain = c != 0 && c < 0x80;
        ascii[i] = char(c);
    }
    struct stat buf;
    int rc;
    if (plain) {
        ascii[size] = '\0';
        rc = baseFd >= 0 ? ::fstatat(baseFd, ascii, &buf, 0) : ::stat(ascii, &buf);
    } else {
        rc = ::stat(QFile::encodeName(path).constData(), &buf);
    }
    if (rc != 0)
        return st;
    if (S_ISREG(buf.st_mode))
        st.kind = PathKind::File;
    else if (S_ISDIR(buf.st_mode))
        st.kind = PathKind::Folder;
    else
        st.kind = PathKind::Other;
    st.modifiedNs = qint64(buf.st_mtim.tv_sec) * 1000000000 + buf.st_mtim.tv_nsec;
    st.modifiedMs = qint64(buf.st_mtim.tv_sec) * 1000 + buf.st_mtim.tv_nsec / 1000000;
    return st;
}

int openFolder(const QString &dir)
{
    return ::open(QFile::encodeName(dir).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

void closeFolder(int handle)
{
    ::close(handle);
}

} // namespace pathsystem

namespace {

// Passes every record of the folder `dir` but "." and ".." to take(fd, name,
// type), fd the open folder and type the file system's (DT_*). The records
// are read in large pieces straight from the kernel: a listing is an open, a
// read or two and a close, where a directory stream would also take a status
// call and allocate its buffer. Nothing when the folder cannot be opened.
template <typename Take>
void forEachRecord(const QString &dir, Take take)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    alignas(8) char records[16384];
    ssize_t got;
    while ((got = ::getdents64(fd, records, sizeof records)) > 0) {
        for (ssize_t at = 0; at < got;) {
            const auto *e = reinterpret_cast<const struct dirent64 *>(records + at);
            at += e->d_reclen;
            const char *n = e->d_name;
            if (!(n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))))
                take(fd, n, e->d_type);
        }
    }
    ::close(fd);
}

PathKind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return PathKind::File;
    if (S_ISDIR(mode))
        return PathKind::Folder;
    return PathKind::Other;
}

// The length of the well-formed UTF-8 sequence at `s` (of `size` bytes), or 0:
// no overlong forms, surrogates or code points past U+10FFFF (as
// QByteArrayView::isValidUtf8() judges).
int utf8SequenceAt(const unsigned char *s, size_t size)
{
    const unsigned char b = s[0];
    if (b < 0x80)
        return 1;
    int length;
    unsigned char low = 0x80, high = 0xbf; // bounds of the second byte
    if (b >= 0xc2 && b <= 0xdf) {
        length = 2;
    } else if (b >= 0xe0 && b <= 0xef) {
        length = 3;
        if (b == 0xe0)
            low = 0xa0;
        else if (b == 0xed)
            high = 0x9f;
    } else if (b >= 0xf0 && b <= 0xf4) {
        length = 4;
        if (b == 0xf0)
            low = 0x90;
        else if (b == 0xf4)
            high = 0x8f;
    } else {
        return 0;
    }
    if (size < size_t(length) || s[1] < low || s[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if ((s[i] & 0xc0) != 0x80)
            return 0;
    return length;
}

// Decodes a name from the kernel; false (and the invalid bytes as \xNN in
// *name) when it is not valid UTF-8.
bool decodeEntryName(const char *n, QString *name)
{
    const auto *s = reinterpret_cast<const unsigned char *>(n);
    const size_t size = std::strlen(n);
    // Valid by the same test the text decoder uses; the walk below only finds
    // the bytes to show.
    if (QByteArrayView(n, qsizetype(size)).isValidUtf8()) {
        *name = QString::fromUtf8(n, qsizetype(size));
        return true;
    }
    name->clear();
    size_t run = 0; // start of the valid bytes not yet decoded
    for (size_t i = 0; i < size;) {
        const int length = utf8SequenceAt(s + i, size - i);
        if (length > 0) {
            i += size_t(length);
            continue;
        }
        *name += QString::fromUtf8(n + run, qsizetype(i - run));
        *name += QStringLiteral("\\x") + QString::number(s[i], 16).rightJustified(2, u'0');
        run = ++i;
    }
    *name += QString::fromUtf8(n + run, qsizetype(size - run));
    return false;
}

} // namespace

QStringList pathsystem::entryNames(const QString &dir)
{
    QStringList names;
    // The names alone: no status of each entry as a directory iterator takes.
    forEachRecord(dir, [&names](int, const char *name, unsigned char) {
        names.append(QFile::decodeName(name));
    });
    return names;
}

std::vector<FolderEntry> folderEntries(const QString &dir)
{
    std::vector<FolderEntry> entries;
    forEachRecord(dir, [&entries](int fd, const char *n, unsigned char type) {
        FolderEntry entry;
        entry.nameNotUtf8 = !decodeEntryName(n, &entry.name);
        struct stat st;
        bool link = type == DT_LNK;
        if (type == DT_REG) {
            entry.kind = PathKind::File;
        } else if (type == DT_DIR) {
            entry.kind = PathKind::Folder;
        } else if (!link && type != DT_UNKNOWN) {
            entry.kind = PathKind::Other;
        } else if (!link && ::fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            // Not typed by the file system.
            link = S_ISLNK(st.st_mode);
            if (!link)
                entry.kind = kindOfMode(st.st_mode);
        }
        if (link) {
            entry.link = true;
            if (::fstatat(fd, n, &st, 0) == 0)
                entry.kind = kindOfMode(st.st_mode);
        }
        entries.push_back(std::move(entry));
    });
    return entries;
}

#endif
