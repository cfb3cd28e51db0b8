// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/installjournal.h"

#include "core/platform/pathresolver.h"
#include "text/atomicsave.h"
#include "text/crc32.h"
#include "text/regularfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <algorithm>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Each install folder holds one file by this name; readRecord needs it, and prune counts only
// folders that have it.
const QString IndexName = QStringLiteral("index.json");
// markComplete creates this file. Its presence turns an "interrupted" index into Complete when
// read, but never overrides "undone".
const QString CompleteMark = QStringLiteral("complete");
// The journal never keeps more of one file than a package can hold.
constexpr qint64 KeptFileLimit = qint64(1) << 31;

// Always 8 lowercase hex digits, zero-padded, so 0x1A becomes "0000001a".
QString crcHex(quint32 crc)
{
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0'));
}

// A missing or non-hex value gives 0, which is how entries without "oldCrc" read back.
quint32 crcFromHex(const QJsonValue &value)
{
    return value.toString().toUInt(nullptr, 16);
}

// A non-array gives an empty list; non-string elements become empty strings.
QStringList toStrings(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &v : value.toArray())
        list << v.toString();
    return list;
}

// Indexed by int(JournalState), so the order must match the enum.
const char *const StateNames[] = {"interrupted", "complete", "undone"};

#ifdef Q_OS_UNIX
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Flushes the folder entry itself, so a newly created or renamed name survives a power loss.
// Failures are ignored.
void syncFolder(const QString &dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd); // not every file system can; the files themselves are synced
        ::close(fd);
    }
}
#else
void syncFolder(const QString &) {}
#endif

// Creates `file` (never replacing one) with `data`, flushed to the disk. With
// `endHalfWay` the process ends after half the bytes (tests).
bool writeNewFile(const QString &file, const QByteArray &data, const QString &modeFrom,
                  bool endHalfWay, QString *errorText)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(file);
    // O_EXCL refuses an existing name, so a leftover part or kept copy is never overwritten. The
    // mode 0666 is still subject to the umask.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        *errorText = systemReason(errno);
        return false;
    }
    // A replaced file keeps its permissions.
    struct stat old;
    // Kept copies pass no modeFrom and get the default mode; a failed stat also leaves the default
    // mode.
    if (!modeFrom.isEmpty() && ::stat(QFile::encodeName(modeFrom).constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    const char *p = data.constData();
    qsizetype left = data.size();
    // The test fault writes half the bytes, syncs them and exits with code 3 without cleanup,
    // leaving a partial part file behind.
    if (endHalfWay) {
        const qsizetype half = left / 2;
        if (half > 0 && ::write(fd, p, size_t(half)) > 0)
            ::fsync(fd);
        std::_Exit(3);
    }
    int error = 0;
    // Retries on EINTR and continues after short writes; a write of zero bytes is reported as
    // ENOSPC.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        p += n;
        left -= n;
    }
    // The data is synced before the close and before any rename, so the new name never points at
    // unflushed bytes.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // A failed file is unlinked so the same name can be created again under O_EXCL.
    if (error != 0) {
        ::unlink(name.constData());
        *errorText = systemReason(error);
        return false;
    }
    return true;
#else
    Q_UNUSED(modeFrom);
    QFile f(file);
    // NewOnly refuses an existing file as O_EXCL does. flush here only hands the bytes to the
    // system.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *errorText = f.errorString();
        return false;
    }
    if (endHalfWay) {
        f.write(data.constData(), data.size() / 2);
        f.flush();
        std::_Exit(3);
    }
    if (f.write(data) != data.size() || !f.flush()) {
        *errorText = f.errorString();
        f.close();
        f.remove();
        return false;
    }
    f.close();
    return true;
#endif
}

// Replaces `to` by `from` in one step (the point of installing and restoring).
bool replaceByRename(const QString &from, const QString &to, QString *errorText)
{
#ifdef Q_OS_UNIX
    // On POSIX, rename replaces the target in one step, so readers see either the old file or the
    // new one.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        *errorText = systemReason(errno);
        return false;
    }
    return true;
#else
    // Here the replacement takes two steps, so for a moment the target does not exist.
    QFile::remove(to);
    QFile f(from);
    if (!f.rename(to)) {
        *errorText = f.errorString();
        return false;
    }
    return true;
#endif
}

QJsonObject toJson(const TInstallRecord &r)
{
    QJsonArray entries;
    for (const TJournalEntry &e : r.entries) {
        QJsonObject o{{QStringLiteral("file"), e.file},
                      {QStringLiteral("before"),
                       e.existed ? QStringLiteral("kept") : QStringLiteral("missing")},
                      {QStringLiteral("newCrc"), crcHex(e.newCrc)},
                      {QStringLiteral("part"), e.part},
                      {QStringLiteral("folders"), QJsonArray::fromStringList(e.folders)}};
        // "kept" and "oldCrc" are written only for replaced files; readRecord then reads an empty
        // name and CRC 0 for the others.
        if (e.existed) {
            o.insert(QStringLiteral("kept"), e.kept);
            o.insert(QStringLiteral("oldCrc"), crcHex(e.oldCrc));
        }
        entries.append(o);
    }
    return {{QStringLiteral("format"), 1},
            {QStringLiteral("id"), r.id},
            {QStringLiteral("time"), r.time.toString(Qt::ISODate)},
            {QStringLiteral("package"), r.package},
            {QStringLiteral("working"), r.working},
            {QStringLiteral("route"), r.route},
            {QStringLiteral("state"), journalStateName(r.state)},
            {QStringLiteral("entries"), entries}};
}

std::optional<TInstallRecord> readRecord(const QString &folder)
{
    QByteArray bytes;
    if (!readRegularFile(folder + u'/' + IndexName, KeptFileLimit, &bytes).ok())
        return std::nullopt;
    // Unparsable JSON gives an empty object, whose format is 0, so the record is rejected.
    const QJsonObject o = QJsonDocument::fromJson(bytes).object();
    if (o.value(QStringLiteral("format")).toInt() != 1)
        return std::nullopt;
    TInstallRecord r;
    r.folder = folder;
    r.id = o.value(QStringLiteral("id")).toString();
    r.time = QDateTime::fromString(o.value(QStringLiteral("time")).toString(), Qt::ISODate);
    r.package = o.value(QStringLiteral("package")).toString();
    r.working = o.value(QStringLiteral("working")).toString();
    r.route = o.value(QStringLiteral("route")).toString();
    const QString state = o.value(QStringLiteral("state")).toString();
    // An unknown state string leaves the default, Interrupted.
    for (int s = 0; s < 3; ++s) {
        if (state == QLatin1String(StateNames[s]))
            r.state = JournalState(s);
    }
    if (r.state == JournalState::Interrupted && QFileInfo::exists(folder + u'/' + CompleteMark))
        r.state = JournalState::Complete;
    for (const QJsonValue &v : o.value(QStringLiteral("entries")).toArray()) {
        const QJsonObject eo = v.toObject();
        TJournalEntry e;
        e.file = eo.value(QStringLiteral("file")).toString();
        e.existed = eo.value(QStringLiteral("before")).toString() == QLatin1String("kept");
        e.kept = eo.value(QStringLiteral("kept")).toString();
        e.oldCrc = crcFromHex(eo.value(QStringLiteral("oldCrc")));
        e.newCrc = crcFromHex(eo.value(QStringLiteral("newCrc")));
        e.part = eo.value(QStringLiteral("part")).toString();
        e.folders = toStrings(eo.value(QStringLiteral("folders")));
        r.entries.append(e);
    }
    return r;
}

bool saveIndex(const TInstallRecord &r, QString *errorText)
{
    // Replaces index.json atomically, then syncs the folder so the new entry is on disk.
    if (!saveFileAtomically(r.folder + u'/' + IndexName,
                            QJsonDocument(toJson(r)).toJson(QJsonDocument::Indented), errorText))
        return false;
    syncFolder(r.folder);
    return true;
}

// The install folders below `root`, oldest first.
QStringList installFolders(const QString &root)
{
    QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return names;
}

std::optional<quint32> currentCrc(const QString &path)
{
    // Folders and missing paths give no CRC, which changedSince treats as neither old nor new
    // bytes.
    return QFileInfo(path).isFile() ? CRC32OfFile(path) : std::nullopt;
}

} // namespace

QString journalStateName(JournalState state)
{
    return QLatin1String(StateNames[int(state)]);
}

int TInstallRecord::replacedCount() const
{
    return int(std::count_if(entries.cbegin(), entries.cend(),
                             [](const TJournalEntry &e) { return e.existed; }));
}

int TInstallRecord::createdCount() const
{
    // Every entry either replaced a file or created one, so created is the remainder.
    return int(entries.size()) - replacedCount();
}

QList<TInstallRecord> installjournal::history(const QString &root)
{
    QList<TInstallRecord> records;
    const QStringList names = installFolders(root);
    // installFolders lists oldest first; walking it backwards gives newest first. Folders whose
    // index cannot be read are skipped.
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        if (std::optional<TInstallRecord> r = readRecord(root + u'/' + *it))
            records.append(std::move(*r));
    }
    return records;
}

std::optional<TInstallRecord> installjournal::find(const QString &root, const QString &id)
{
    // An id is a folder name of the journal, never a path.
    if (id.isEmpty() || id.contains(u'/') || id.contains(u'\\') || id.startsWith(u'.'))
        return std::nullopt;
    std::optional<TInstallRecord> r = readRecord(root + u'/' + id);
    // The id stored in the index must match the folder name, so a renamed or copied folder is not
    // taken for another install.
    if (r && r->id != id)
        return std::nullopt;
    return r;
}

std::optional<TInstallRecord> installjournal::begin(const QString &root, const QString &package,
                                                    const QString &working, const QString &route,
                                                    const QList<TJournalPlan> &plan,
                                                    QString *errorText)
{
    TInstallRecord r;
    r.time = QDateTime::currentDateTimeUtc();
    r.package = package;
    r.working = working;
    r.route = route;
    if (!QDir().mkpath(root)) {
        *errorText = root;
        return std::nullopt;
    }
    // The id is the UTC time to the millisecond. A second install in the same millisecond gets
    // "-2", then "-3", and so on, up to "-1000".
    const QString stem = r.time.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    r.id = stem;
    for (int n = 2; !QDir(root).mkdir(r.id); ++n) {
        if (n > 1000) {
            *errorText = root;
            return std::nullopt;
        }
        r.id = stem + u'-' + QString::number(n);
    }
    r.folder = root + u'/' + r.id;
    // Removes the whole install folder, kept copies included, so a failed begin leaves no record
    // that history would list.
    auto fail = [&](const QString &reason) {
        *errorText = reason;
        QDir(r.folder).removeRecursively();
        return std::nullopt;
    };

    QStringList createdFolders; // by an earlier entry of this install
    for (const TJournalPlan &p : plan) {
        TJournalEntry e;
        e.file = p.file;
        // p.data is dereferenced, so every plan entry needs data.
        e.newCrc = CRC32OfBytes(*p.data);
        e.part = p.file + QStringLiteral(".velnor-part");
        const QString target = working + u'/' + p.file;
        // writeThroughPart creates the part exclusively, so an existing part would make the write
        // fail; begin refuses up front instead.
        if (QFileInfo::exists(working + u'/' + e.part))
            return fail(QDir::toNativeSeparators(working + u'/' + e.part));
        const QFileInfo info(target);
        // A dangling link counts as an existing file, so it is read and kept like any other
        // target.
        e.existed = info.exists() || info.isSymLink();
        if (e.existed) {
            QByteArray old;
            const TRegularFileRead read = readRegularFile(target, KeptFileLimit, &old);
            if (!read.ok())
                return fail(QDir::toNativeSeparators(target) + QStringLiteral(": ")
                            + regularFileReason(read));
            // The kept name comes from the entry's index: entry 0 gets "0.old", entry 3 gets
            // "3.old".
            e.kept = QString::number(r.entries.size()) + QStringLiteral(".old");
            e.oldCrc = CRC32OfBytes(old);
            QString error;
            if (!writeNewFile(r.folder + u'/' + e.kept, old, QString(), false, &error))
                return fail(error);
        } else {
            // The folders this write will create, outermost first.
            QString dir = QFileInfo(p.file).path();
            QStringList missing;
            while (dir != QLatin1String(".") && !dir.isEmpty()
                   && !QFileInfo(working + u'/' + dir).exists() && !createdFolders.contains(dir)) {
                missing.prepend(dir);
                dir = QFileInfo(dir).path();
            }
            e.folders = missing;
            // Only the first entry that creates a folder records it, so undo removes it once.
            createdFolders += missing;
        }
        r.entries.append(e);
    }
    // The index is saved as "interrupted" before any file is written; this is the point after
    // which writes may start.
    r.state = JournalState::Interrupted;
    QString error;
    if (!saveIndex(r, &error))
        return fail(error);
    return r;
}

void installjournal::markComplete(TInstallRecord &record)
{
    // Not flushed: a lost mark only makes the install read as interrupted,
    // which undoes the same way.
    QFile mark(record.folder + u'/' + CompleteMark);
    // NewOnly fails when the mark already exists, and then the in-memory state is left unchanged.
    if (mark.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        record.state = JournalState::Complete;
}

bool installjournal::setState(TInstallRecord &record, JournalState state)
{
    // The in-memory state changes even when saving the index fails.
    record.state = state;
    QString error;
    return saveIndex(record, &error);
}

bool installjournal::writeThroughPart(const QString &file, const QString &part,
                                      const QByteArray &data, bool endHalfWay, QString *errorText)
{
    // Passes `file` as modeFrom, so a replaced file keeps its permissions.
    if (!writeNewFile(part, data, file, endHalfWay, errorText))
        return false;
    // A failed rename removes the part, leaving the target as it was.
    if (!replaceByRename(part, file, errorText)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

void installjournal::prune(const QString &root, int keepCount, qint64 maxBytes)
{
    // One walk for every install's index and kept bytes: this runs after
    // every install.
    QMap<QString, qint64> kept; // by folder name, oldest first; only those with an index
    QStringList unindexed;
    QDirIterator it(root, {IndexName, QStringLiteral("*.old")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QMap<QString, qint64> sizes;
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString folder = QFileInfo(info.path()).fileName();
        // Adding 0 creates the key, marking an indexed folder even when it kept no bytes.
        if (info.fileName() == IndexName)
            kept[folder] += 0;
        else
            sizes[folder] += info.size();
    }
    // Sizes of .old files count only for folders that have an index.
    for (auto s = sizes.cbegin(); s != sizes.cend(); ++s) {
        if (kept.contains(s.key()))
            kept[s.key()] = s.value();
    }
    if (kept.isEmpty())
        return;
    qint64 total = 0;
    for (const qint64 bytes : std::as_const(kept))
        total += bytes;
    qsizetype left = kept.size();
    // Removes the oldest folders while more than max(keepCount, 1) remain or the total exceeds
    // maxBytes, always leaving at least one. For example, with 5 installs and keepCount 3, the two
    // oldest go, and more go only while the bytes are still over the limit.
    for (auto r = kept.cbegin(); left > 1 && (left > std::max(keepCount, 1) || total > maxBytes);
         ++r, --left) {
        total -= r.value();
        QDir(root + u'/' + r.key()).removeRecursively();
    }
    // Folders without an index are begun installs that never wrote a file.
    const QString newest = kept.lastKey();
    for (const QString &name : installFolders(root)) {
        if (name < newest && !kept.contains(name))
            QDir(root + u'/' + name).removeRecursively();
    }
}

installjournal::InstallFault installjournal::installFaultFromEnvironment()
{
    InstallFault fault;
    const QString value = qEnvironmentVariable("VELNOR_TEST_INSTALL_EXIT");
    if (value.isEmpty())
        return fault;
    // "3" gives afterFiles 3 without midWrite, "3:mid" gives 3 with midWrite, and a non-number
    // gives -1.
    fault.midWrite = value.endsWith(QLatin1String(":mid"));
    bool ok = false;
    const int n = value.left(fault.midWrite ? value.size() - 4 : value.size()).toInt(&ok);
    fault.afterFiles = ok ? n : -1;
    return fault;
}

int TUndoResult::count(TUndoFile::Action action) const
{
    return int(std::count_if(files.cbegin(), files.cend(),
                             [action](const TUndoFile &f) { return f.action == action; }));
}

QString undoActionName(TUndoFile::Action action)
{
    // The order must match TUndoFile::Action.
    static const char *const names[] = {"restored", "removed", "kept-changed", "failed"};
    return QLatin1String(names[int(action)]);
}

namespace {

// Neither what the install wrote nor what was there before.
bool changedSince(const TJournalEntry &e, const std::optional<quint32> &crc, bool exists)
{
    // A file that is missing now counts as changed only if it existed before the install.
    if (!exists)
        return e.existed;
    if (crc && *crc == e.newCrc)
        return false;
    // A file whose current CRC is neither the written one nor the kept one counts as changed, and
    // so does an existing non-regular file with no CRC.
    return !(e.existed && crc && *crc == e.oldCrc);
}

bool asBefore(const TJournalEntry &e, const std::optional<quint32> &crc, bool exists)
{
    // A replaced file is as before when its CRC equals the kept one; a created file is as before
    // when it is absent.
    return e.existed ? (crc && *crc == e.oldCrc) : !exists;
}

} // namespace

QStringList changedSinceInstall(const TInstallRecord &record)
{
    QStringList changed;
    for (const TJournalEntry &e : record.entries) {
        const QString target = record.working + u'/' + e.file;
        const bool exists = QFileInfo(target).exists();
        // A file named by several entries is listed once.
        if (changedSince(e, currentCrc(target), exists) && !changed.contains(e.file))
            changed << e.file;
    }
    return changed;
}

TUndoResult undoInstall(TInstallRecord &record, bool restoreChanged)
{
    TUndoResult result;
    // An undone record changes nothing and reports nothing but alreadyUndone.
    if (record.state == JournalState::Undone) {
        result.alreadyUndone = true;
        return result;
    }
    const QString working = record.working;
    QStringList folders;
    // Walks entries last first, the reverse of install order, collecting created folders for
    // removal afterwards.
    for (auto it = record.entries.crbegin(); it != record.entries.crend(); ++it) {
        const TJournalEntry &e = *it;
        folders += e.folders;
        const QString target = working + u'/' + e.file;
        const QString part = working + u'/' + e.part;
        auto failed = [&](const QString &reason) {
            result.files.append({e.file, TUndoFile::Failed, reason});
        };
        // The working folder may have become a link elsewhere since.
        if (!isInside(target, working, PathUse::Content)) {
            failed(QDir::toNativeSeparators(target));
            continue;
        }
        // Only a regular part file is removed; a link with that name is left alone.
        if (QFileInfo(part).isFile() && !QFileInfo(part).isSymLink()) {
            QFile::remove(part); // a write that was stopped
            invalidatePathCache(QFileInfo(part).path());
        }
        const QFileInfo info(target);
        const bool exists = info.exists() || info.isSymLink();
        const std::optional<quint32> crc = currentCrc(target);
        // Files already as before add no result entry, so they do not count against ok().
        if (asBefore(e, crc, exists))
            continue;
        // Keeping a changed file makes ok() false, so the record stays undoable.
        if (changedSince(e, crc, exists) && !restoreChanged) {
            result.files.append({e.file, TUndoFile::KeptChanged, {}});
            continue;
        }
        if (!e.existed) {
            if (!QFile::remove(target)) {
                failed(QFile(target).errorString());
                continue;
            }
            invalidatePathCache(info.path());
            result.files.append({e.file, TUndoFile::Removed, {}});
            continue;
        }
        QByteArray old;
        const TRegularFileRead read = readRegularFile(record.folder + u'/' + e.kept, KeptFileLimit, &old);
        // The kept copy is checked against oldCrc before it is written back; a mismatch fails with
        // the kept file's path.
        if (!read.ok() || CRC32OfBytes(old) != e.oldCrc) {
            failed(read.ok() ? record.folder + u'/' + e.kept : regularFileReason(read));
            continue;
        }
        // An empty result is treated as failure to recreate the parent folder.
        const QString dir = makePath(info.path());
        QString error;
        // Writes through the part, so a stop here leaves only a part file, which the next undo
        // removes.
        if (dir.isEmpty() || !installjournal::writeThroughPart(target, part, old, false, &error)) {
            failed(dir.isEmpty() ? info.path() : error);
            continue;
        }
        invalidatePathCache(dir);
        result.files.append({e.file, TUndoFile::Restored, {}});
    }
    // The deepest first; only empty ones go.
    std::sort(folders.begin(), folders.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &f : std::as_const(folders)) {
        const QString dir = working + u'/' + f;
        if (isInside(dir, working, PathUse::Entry) && QDir(working).rmdir(f))
            invalidatePathCache(QFileInfo(dir).path());
    }
    // Only a fully successful undo writes "undone", so a partial one can be run again.
    if (result.ok())
        installjournal::setState(record, JournalState::Undone);
    return result;
}
