// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/msts/mstspaths.h"

#include "core/platform/pathresolver.h"
#include "text/textcodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Both slash kinds count, so Windows-style and Qt-style paths split alike.
bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// Index of the last separator of `path`, or -1.
qsizetype lastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isSeparator(path.at(i)))
            return i;
    }
    return -1;
}

// The path's components, separators of both kinds, empty ones dropped.
QStringList components(const QString &path)
{
    // a//b\c/ gives a, b and c, because runs of separators and a trailing one produce no empty
    // parts.
    QStringList parts;
    QString current;
    for (QChar c : path) {
        if (isSeparator(c)) {
            if (!current.isEmpty())
                parts.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        parts.append(current);
    return parts;
}

} // namespace

QString RemoveFileExt(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the last separator belongs to a folder name: v1.2/readme is returned unchanged,
    // while dir/file.txt gives dir/file.
    if (dot < 0 || dot < lastSeparator(path))
        return path;
    return path.left(dot);
}

QString RouteNameOfPath(const QString &path)
{
    // Climb until the parent is ROUTES; the name just below it is the route.
    const QStringList parts = components(path);
    // Scans from the end, so with nested ROUTES folders the innermost one wins;
    // X/ROUTES/Foo/ACTIVITIES/a.act gives Foo. A path whose only ROUTES is its last component
    // gives an empty name.
    for (qsizetype i = parts.size() - 1; i >= 1; --i) {
        if (parts.at(i - 1).compare(QLatin1String("ROUTES"), Qt::CaseInsensitive) == 0)
            return parts.at(i);
    }
    return QString();
}

QString InstallationOfFile(const QString &file)
{
    if (file.isEmpty())
        return QString();
    // Starts at the folder of the file and climbs. The result is the folder holding the first
    // ROUTES or TRAINS met, e.g. /g/MSTS for /g/MSTS/TRAINS/TRAINSET/x/x.eng.
    QString dir = QFileInfo(absoluteCleanPath(file)).path();
    for (;;) {
        const QFileInfo info(dir);
        const QString name = info.fileName();
        if (name.compare(QLatin1String("ROUTES"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("TRAINS"), Qt::CaseInsensitive) == 0)
            return info.path();
        const QString parent = info.path();
        // Stops at the file-system root, where path() returns the same folder or the name is
        // empty.
        if (parent == dir || name.isEmpty())
            return QString();
        dir = parent;
    }
}

QString InstallationForFile(const QString &configured, const QString &file)
{
    // A configured installation that contains the file wins. Otherwise the file's own installation
    // is used, and if none is found the configured value is returned anyway, possibly empty.
    if (!configured.isEmpty() && isInside(file, configured))
        return configured;
    const QString own = InstallationOfFile(file);
    return own.isEmpty() ? configured : own;
}

bool IsActivityOfInstallation(const QString &activity, const QString &mstsDir)
{
    if (activity.isEmpty() || mstsDir.isEmpty())
        return false;
    const QString fileOnDisk = resolvePath(activity);
    const QString rootOnDisk = resolvePath(mstsDir);
    if (fileOnDisk.isEmpty() || rootOnDisk.isEmpty() || !QFileInfo(fileOnDisk).isFile())
        return false;
    // The one containment rule first; then where below the installation the
    // file really lies.
    if (!isInside(fileOnDisk, rootOnDisk, PathUse::Content))
        return false;
    // Canonical paths resolve links, so the layout below is checked where the file really lies.
    const QString real = QFileInfo(fileOnDisk).canonicalFilePath();
    QString root = QFileInfo(rootOnDisk).canonicalFilePath();
    if (real.isEmpty() || root.isEmpty())
        return false;
    // With the trailing slash in place, mid(root.size()) leaves a path relative to the
    // installation.
    if (!root.endsWith(u'/'))
        root += u'/';
    // The path must be exactly ROUTES/<route>/ACTIVITIES/<name>.act, with names compared
    // case-insensitively. So routes/Foo/Activities/a.ACT passes, while a deeper subfolder or a
    // bare .act does not.
    const QStringList parts = real.mid(root.size()).split(u'/');
    return parts.size() == 4 && parts.at(0).compare(QLatin1String("ROUTES"), Qt::CaseInsensitive) == 0
           && !parts.at(1).isEmpty()
           && parts.at(2).compare(QLatin1String("ACTIVITIES"), Qt::CaseInsensitive) == 0
           && parts.at(3).size() > 4 && parts.at(3).endsWith(QLatin1String(".act"), Qt::CaseInsensitive);
}

QString ParentFolderName(const QString &path)
{
    QStringList parts = components(path);
    // a/b/c.txt gives b; a single component has no parent and gives an empty text.
    if (parts.size() < 2)
        return QString();
    return parts.at(parts.size() - 2);
}

qint64 GetFileSize(const QString &path)
{
    const QString onDisk = resolvePath(path);
    // -1 marks a path that does not resolve or is not a regular file, so an empty file (size 0)
    // stays distinguishable.
    if (onDisk.isEmpty())
        return -1;
    const QFileInfo info(onDisk);
    if (!info.isFile())
        return -1;
    return info.size();
}

QString FindRouteFolder(const QString &mstsDir, const QString &trackName)
{
    const PathLookup routes = lookupPath(mstsDir + QLatin1String("/ROUTES"));
    if (routes.kind != PathKind::Folder)
        return QString();
    QDir dir(routes.path);
    // Folders are tried in case-insensitive name order and the first one holding <trackName>.trk
    // wins, so the result does not depend on the order of the directory listing.
    QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden
                                            | QDir::System,
                                        QDir::Name | QDir::IgnoreCase);
    for (const QString &folder : std::as_const(folders)) {
        const QString route = routes.path + u'/' + folder;
        if (fileExists(route + u'/' + trackName + QLatin1String(".trk")))
            return route;
    }
    return QString();
}

qint64 ReadTrackDBSerial(const QString &fileName)
{
    const QString onDisk = resolvePath(fileName);
    QFile file(onDisk.isEmpty() ? fileName : onDisk);
    // A device would never end and a pipe would wait for a writer.
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        return -1;
    // MSTS writes the file as UTF-16 with a byte-order mark; route editors of
    // other simulators leave it as 8-bit text, which must not read as -1.
    const QByteArray head = file.peek(3);
    // peek left the read position at the start, so the loop below reads the first bytes together
    // with the text.
    TMSTSEncoding encoding = DetectMSTSEncoding(head);
    // A non-zero byte followed by a zero byte is taken as ASCII text stored as UTF-16LE.
    if (encoding == TMSTSEncoding::encAnsi && head.size() >= 2 && head[0] != 0 && head[1] == 0)
        encoding = TMSTSEncoding::encUtf16LE; // UTF-16 that lost its mark
    const bool wide = encoding == TMSTSEncoding::encUtf16LE || encoding == TMSTSEncoding::encUtf16BE;
    static const QString marker = QStringLiteral("TRACKDB(SERIAL(");
    constexpr qint64 blockChars = 65537;
    // Each block is decoded and searched on its own, and the serial after the first marker found
    // is returned.
    while (!file.atEnd()) {
        const QByteArray bytes = file.read(wide ? 2 * blockChars : blockChars);
        if (bytes.isEmpty())
            break;
        QString text;
        if (!wide) {
            text = QString::fromLatin1(bytes); // the marker and the digits are ASCII
        } else {
            text.resize(bytes.size() / 2);
            for (qsizetype i = 0; i < text.size(); ++i) {
                // Little-endian puts the low byte first and big-endian second; an odd trailing
                // byte is dropped by the halving above.
                const auto lo = uchar(bytes[2 * i + (encoding == TMSTSEncoding::encUtf16LE ? 0 : 1)]);
                const auto hi = uchar(bytes[2 * i + (encoding == TMSTSEncoding::encUtf16LE ? 1 : 0)]);
                text[i] = QChar(char16_t(lo | (hi << 8)));
            }
        }
        // Dropping blanks and upper-casing lets TrackDB ( Serial ( 42 ) ) match the marker and
        // yield 42.
        text.removeIf([](QChar c) {
            return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
        });
        text = text.toUpper();
        const qsizetype at = text.indexOf(marker);
        if (at < 0)
            continue;
        const qsizetype start = at + marker.size();
        const qsizetype close = text.indexOf(u')', start);
        // Without a closing parenthesis the digits run to the end of the block. Anything that is
        // not a whole number gives -1.
        const QString digits = text.mid(start, close < 0 ? -1 : close - start);
        bool ok = false;
        const qint64 serial = digits.toLongLong(&ok, 10);
        return ok ? serial : -1;
    }
    return -1;
}

// Adds to the caller's counters without resetting them, so they must be zeroed first. Hidden and
// system files in every subfolder count, and only .eng and .wag names are counted by kind. A path
// that does not resolve leaves every counter unchanged.
void CountFolderFiles(const QString &dir, qint64 &totalSize, qint64 &fileCount,
                      qint64 &engCount, qint64 &wagCount)
{
    const QString onDisk = resolvePath(dir);
    if (onDisk.isEmpty())
        return;
    QDirIterator it(onDisk, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        totalSize += info.size();
        ++fileCount;
        const QString name = info.fileName();
        if (name.endsWith(QLatin1String(".eng"), Qt::CaseInsensitive))
            ++engCount;
        else if (name.endsWith(QLatin1String(".wag"), Qt::CaseInsensitive))
            ++wagCount;
    }
}

// Each string is followed by a NUL and one more NUL closes the list: {a, b} gives a NUL b NUL NUL,
// and an empty list gives a single NUL.
QString MakeNulList(const QStringList &list)
{
    QString buffer;
    for (const QString &s : list) {
        buffer.append(s);
        buffer.append(QChar(0));
    }
    buffer.append(QChar(0));
    return buffer;
}

QString BackslashToUnderscore(const QString &s)
{
    QString r = s;
    r.replace(u'\\', u'_');
    return r;
}

QString joinPath(const QString &dir, const QString &name)
{
    // An empty dir yields the name alone, and a trailing slash already present is not doubled.
    if (dir.isEmpty() || dir.endsWith(u'/'))
        return dir + name;
    return dir + u'/' + name;
}

// The path is built with forward slashes on every platform.
QString consistsFolderOf(const QString &mstsDir)
{
    return joinPath(mstsDir, QStringLiteral("TRAINS/CONSISTS"));
}

QString trainsetFolderOf(const QString &mstsDir)
{
    return joinPath(mstsDir, QStringLiteral("TRAINS/TRAINSET"));
}
