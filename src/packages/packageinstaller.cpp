// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/packageinstaller.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/platform/comparers.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "core/platform/statussink.h"
#include "core/platform/installationchange.h"
#include "text/atomicsave.h"
#include "text/crc32.h"

#include <QDir>
#include <QFileInfo>

// Takes the text after the last '\' or '/'. With no separator, lastIndexOf gives -1 and mid(0)
// keeps the whole name. For example, "ACTIVITIES\a.act" gives "a.act" and "x.srv" stays "x.srv".
QString entryFileName(const QString &relName)
{
    const qsizetype sep = std::max(relName.lastIndexOf(u'\\'), relName.lastIndexOf(u'/'));
    return relName.mid(sep + 1);
}

int TQuickSort::SortComparerInstaller(const TAPKElem &item1, const TAPKElem &item2, int key)
{
    // The key is the sort column. An unknown key compares every pair as equal.
    switch (key) {
    case 0: return compareText(entryFileName(item1.FileRelName), entryFileName(item2.FileRelName));
    case 1: return compareText(item1.FileRelName, item2.FileRelName);
    case 2: return compareNumbers(item1.FileSize, item2.FileSize);
    // The sum ranks presence: 0 for a missing file, 1 for an equal one (FileExists only), and 2
    // for a different one (FileExists and FileDiff).
    case 3:
        return compareNumbers(int(item1.FileExists) + int(item1.FileDiff),
                              int(item2.FileExists) + int(item2.FileDiff));
    default: return 0;
    }
}

QString rewriteRouteFolder(const QString &relName, const QString &packageRouteDir,
                           const QString &localRouteDir)
{
    // With no local route to map to, names keep the package's route folder.
    if (packageRouteDir.isEmpty() || localRouteDir.isEmpty())
        return relName;
    const QString from = QStringLiteral("ROUTES\\") + packageRouteDir;
    const QString to = QStringLiteral("Routes\\") + localRouteDir;
    QString result;
    qsizetype pos = 0;
    for (;;) {
        // The search is case-insensitive, so "routes\ab" in an entry also matches "ROUTES\AB".
        const qsizetype hit = relName.indexOf(from, pos, Qt::CaseInsensitive);
        if (hit < 0)
            break;
        const qsizetype end = hit + from.size();
        // A hit counts only when it is bounded by '\' or the string's ends on both sides. For
        // example, with packageRouteDir "AB", "ROUTES\AB\x.pat" gives hit 0 and end 9, the next
        // character is '\', so it matches. In "ROUTES\ABC\x" the next character is 'C', so it does
        // not.
        const bool wholeFolder = (hit == 0 || relName.at(hit - 1) == u'\\')
                                 && (end == relName.size() || relName.at(end) == u'\\');
        result += QStringView(relName).mid(pos, hit - pos);
        // A partial hit keeps its own spelling. pos still moves past it, so the next search starts
        // after it and the loop ends.
        result += wholeFolder ? to : relName.mid(hit, from.size());
        pos = end;
    }
    // Copies whatever follows the last hit, or the whole name when nothing matched.
    result += QStringView(relName).mid(pos);
    return result;
}

bool PackageInstaller::open(const QString &path)
{
    if (path.isEmpty())
        return false;
    // A package that cannot be read leaves the one open before as it was.
    statusSink()->ShowStatus(sAPKReadingAPK, 0);
    // The package is read into a local object and is moved into PackageData only after both checks
    // pass.
    TActivityPackage read;
    lastRead = LoadActivityPackage(path, &read);
    // Unreadable means the file itself could not be opened. Any other non-ok status is reported as
    // a damaged package.
    if (lastRead.status == APKReadStatus::Unreadable) {
        prompter()->message(PromptIcon::Error, fmt(sSIMISACannotOpen, path, lastRead.errorText));
        return false;
    }
    if (!lastRead.ok()) {
        prompter()->message(PromptIcon::Error,
                            QDir::toNativeSeparators(path) + QStringLiteral(":\n") + sAPKCorrupted);
        return false;
    }
    PackageFile = path;
    PackageData = std::move(read);
    // The previous package's route and counts are dropped before compare() fills them in again for
    // the new content.
    routeDirLong.clear();
    routeDirShort.clear();
    routeExists = false;
    tdbVer = -1;
    missingCount = equalCount = differentCount = refusedCount = 0;

    // A package with fewer entries than it declares is still opened with the entries that were
    // read; this is only a warning.
    if (lastRead.shortOfEntries())
        prompter()->message(PromptIcon::Warning, fmt(sAPKFileCount, int(lastRead.declared), int(lastRead.read)));
    compare();
    if (refusedCount > 0)
        prompter()->message(PromptIcon::Warning, fmt(sAPKRefusedEntries, refusedCount));
    return true;
}

void PackageInstaller::compare()
{
    // Counts are zeroed here as well, so compare() can run on its own after workingFolder changes.
    missingCount = equalCount = differentCount = refusedCount = 0;
    // The route is found by the package's RouteID, not by its folder name. routeDirShort is only
    // the last folder name, which rewriteRouteFolder needs.
    routeDirLong = FindRouteFolder(workingFolder, PackageData.RouteID);
    routeDirShort = routeDirLong.isEmpty() ? QString() : QFileInfo(routeDirLong).fileName();

    for (TAPKElem &e : PackageData.Files) {
        // The rewrite is stored back into FileRelName, so install() and the sort use the local
        // route's folder.
        e.FileRelName = rewriteRouteFolder(e.FileRelName, PackageData.RouteDir, routeDirShort);
        // A name that leaves the working folder is never looked up either.
        e.FileRefused = e.FileRefused || !isSafeEntryName(e.FileRelName);
        e.FileExists = false;
        e.FileDiff = false;
        if (e.FileRefused) {
            ++refusedCount;
            e.FileChecked = false;
            continue;
        }
        // The name is resolved on disk, including links, before the check below can see where it
        // really leads.
        const PathLookup onDisk = lookupPath(joinMstsPath(workingFolder, e.FileRelName));
        // Nor a name that a link inside the working folder leads out of it.
        if (!isInside(onDisk.path, workingFolder, PathUse::Content)) {
            e.FileRefused = true;
            ++refusedCount;
            e.FileChecked = false;
            continue;
        }
        // Only a regular file counts as existing. Any other kind of path is counted as missing.
        e.FileExists = onDisk.kind == PathKind::File;
        if (e.FileExists) {
            // A file that cannot be read counts as different: installing replaces it.
            const std::optional<quint32> crc = CRC32OfFile(onDisk.path);
            e.FileDiff = !crc || *crc != CRC32OfBytes(e.FileData);
            ++(e.FileDiff ? differentCount : equalCount);
        } else {
            ++missingCount;
        }
        // Every entry that was compared starts marked, so install() writes all of them unless the
        // user unmarks some.
        e.FileChecked = true;
    }

    routeExists = false;
    tdbVer = -1;
    if (!routeDirLong.isEmpty()) {
        // The track database is {RouteID}.tdb inside the matched route folder.
        const QString tdb = routeDirLong + u'/' + PackageData.RouteID + QStringLiteral(".tdb");
        routeExists = fileExists(tdb);
        if (routeExists) {
            statusSink()->ShowStatus(sAPKReadingTDB, 0);
            tdbVer = ReadTrackDBSerial(tdb);
        }
    }
}

bool PackageInstaller::serialMismatch() const
{
    // Without a matching route there is nothing to compare against, so no mismatch is reported.
    return routeExists && tdbVer != PackageData.RouteTrackSerial;
}

void PackageInstaller::warnSerialMismatch() const
{
    if (serialMismatch() && !AppConfig.ignoreVer)
        prompter()->message(PromptIcon::Warning, sTrackDBSerialMismatch);
}

TAPKInstallResult PackageInstaller::install()
{
    TAPKInstallResult result;
    // After a No, nothing is written and written stays 0.
    if (AppConfig.askOnInstall && !prompter()->askYesNo(sAPKFileWillBeReplaced)) {
        result.declined = true;
        return result;
    }
    StatusSink *status = statusSink();
    // The range is the full entry count and progressSet takes the index i, so skipped entries
    // still advance the bar.
    status->progressBegin(int(PackageData.Files.size()));
    int refusedNow = 0;
    for (qsizetype i = 0; i < PackageData.Files.size(); ++i) {
        TAPKElem &e = PackageData.Files[i];
        // Unmarked and refused entries are skipped.
        if (!e.FileChecked || e.FileRefused)
            continue;
        // Existing folders and an existing file keep their spelling on disk.
        const QString target = pathForWriting(joinMstsPath(workingFolder, e.FileRelName));
        // A link made since the comparison may lead out of the working folder.
        if (!isInside(target, workingFolder, PathUse::Content)) {
            e.FileRefused = true;
            e.FileChecked = false;
            ++refusedCount;
            ++refusedNow;
            continue;
        }
        const QFileInfo info(target);
        // makePath gives the folder as created or found. An empty result means it could not be
        // made, and that folder's path then becomes the error text.
        const QString dir = makePath(info.path());
        QString error;
        if (dir.isEmpty() || !saveFileAtomically(dir + u'/' + info.fileName(), e.FileData, &error)) {
            result.failedFile = e.FileRelName;
            result.errorText = dir.isEmpty() ? info.path() : error;
            // The first failure stops the loop, and files written before it stay written.
            break;
        }
        // The folder's cached lookups are dropped, so later lookups see the new file.
        invalidatePathCache(dir);
        ++result.written;
        status->progressSet(int(i));
    }
    status->progressEnd();
    // The installation counts as changed only when at least one file was written.
    if (result.written > 0)
        noteInstallationChanged();
    if (refusedNow > 0)
        prompter()->message(PromptIcon::Warning, fmt(sAPKRefusedEntries, refusedNow));
    if (!result.failedFile.isEmpty())
        prompter()->message(PromptIcon::Error,
                            fmt(sAPKWriteFailed, result.failedFile, result.errorText, result.written));
    return result;
}

namespace {
// Accessors handed to the generic marking helpers, so those helpers never need to know TAPKElem.
bool entryMarked(const TAPKElem &e) { return e.FileChecked; }
// Refused entries are never marked.
void markEntry(TAPKElem &e, bool on) { e.FileChecked = on && !e.FileRefused; }
} // namespace

void PackageInstaller::mark(MarkOperation operation, const QList<int> &rows)
{
    marking::apply(PackageData.Files, operation, rows, entryMarked, markEntry);
}

void PackageInstaller::toggle(const QList<int> &rows)
{
    marking::toggle(PackageData.Files, rows, entryMarked, markEntry);
}

int PackageInstaller::markedCount() const
{
    // Refused entries can never be checked, so this count covers only entries install() may write.
    return int(std::count_if(PackageData.Files.cbegin(), PackageData.Files.cend(),
                             [](const TAPKElem &e) { return e.FileChecked; }));
}

bool PackageInstaller::sortBy(int column)
{
    // A column outside 0..ColumnCount-1 is rejected before the sort order is touched.
    if (PackageData.Files.isEmpty() || column < 0 || column >= ColumnCount)
        return false;
    // flip() switches that column's direction and returns it, so pressing the same column again
    // reverses the order.
    const bool ascending = SortOrder.flip(column);
    TQuickSort::Sort(PackageData.Files, TQuickSort::SortComparerInstaller, column, ascending);
    return true;
}

int PackageInstaller::findByPrefix(int start, const QString &prefix) const
{
    const qsizetype n = PackageData.Files.size();
    if (n == 0)
        return -1;
    // An out-of-range start restarts at row 0. With n = 5 and start = 3, rows are tried in the
    // order 3, 4, 0, 1, 2.
    start = (start < 0 || start >= n) ? 0 : start;
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype row = (start + k) % n;
        // Only the name part is matched, not the folders before it.
        if (entryFileName(PackageData.Files.at(row).FileRelName).startsWith(prefix, Qt::CaseInsensitive))
            return int(row);
    }
    return -1;
}
