// SPDX-License-Identifier: GPL-3.0-or-later
#include "packages/packagemaker.h"

#include "activity/walk/actstat.h"
#include "activity/walk/actwalker.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/platform/pathresolver.h"
#include "text/regularfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString withSlash(const QString &dir)
{
    // The trailing slash makes the prefix test match whole folders only. "C:/MSTS/" is not a
    // prefix of "C:/MSTS2/x".
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

} // namespace

QString installationRelativeName(const QString &mstsDir, const QString &fileName)
{
    // Both paths are brought to '/' first, so native '\' names compare equal to '/' names.
    const QString base = withSlash(QDir::fromNativeSeparators(mstsDir));
    const QString path = QDir::fromNativeSeparators(fileName);
    // A path equal to the base names the installation folder itself, not a file inside it.
    if (!path.startsWith(base, Qt::CaseInsensitive) || path.size() == base.size())
        return QString();
    QString rel = path.mid(base.size());
    // Extra leading slashes, as in "C:/MSTS//x", are removed from the relative name.
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    if (!isSafeEntryName(rel))
        return QString();
    // Where the file really is counts too: a link that leads out of the
    // installation takes the file outside, whatever its name says.
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString realBase = QFileInfo(base).canonicalFilePath();
    if (!real.isEmpty() && !realBase.isEmpty() &&
        !real.startsWith(withSlash(realBase), Qt::CaseInsensitive))
        return QString();
    return rel;
}

QString TAPKMakeResult::messageText() const
{
    // Each status picks its own message text. Unreadable breaks out of the switch and takes the
    // path-plus-reason form at the end.
    switch (status) {
    case APKMakeStatus::Ok:
        return QString();
    case APKMakeStatus::TDBNotFound:
        return fmt(sTDBNotFoundLong, QDir::toNativeSeparators(path));
    case APKMakeStatus::NeedFile:
        return fmt(sAPKNeedFile, QDir::toNativeSeparators(path));
    case APKMakeStatus::Unreadable:
        break;
    }
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + errorText;
}

TAPKMakeResult CheckActivityForPackage(const QString &mstsDir, const QString &routeDir,
                                       const TActStat &stat,
                                       const QList<TElementInfo *> &elements)
{
    TAPKMakeResult result;
    // The route folder is built with '/' and a trailing slash, so it is usable as a prefix and is
    // also reported as the missing path.
    const QString routeFolder = withSlash(QDir::fromNativeSeparators(mstsDir)) +
                                QStringLiteral("ROUTES/") + routeDir + u'/';
    // A route without a .trk has no identifier, so no ".tdb" can be its database.
    if (stat.RouteID.isEmpty() ||
        !fileExists(routeFolder + stat.RouteID + QStringLiteral(".tdb"))) {
        result.status = APKMakeStatus::TDBNotFound;
        result.path = routeFolder;
        return result;
    }
    for (const TElementInfo *el : elements) {
        // Null pointers and elements that are not the activity's own files are not checked.
        if (el && isActivityOwnFile(*el) && !fileExists(el->FileName)) {
            result.status = APKMakeStatus::NeedFile;
            result.path = el->FileName;
            return result;
        }
    }
    return result;
}

TAPKMakeResult BuildActivityPackage(const QString &mstsDir, const QString &routeDir,
                                    const TActStat &stat, const QList<TElementInfo *> &elements,
                                    TActivityPackage *package)
{
    package->clear();
    // The same checks as before the save dialog, so a build never starts from a state that would
    // fail them.
    TAPKMakeResult result = CheckActivityForPackage(mstsDir, routeDir, stat, elements);
    if (!result.ok())
        return result;

    // The package is assembled locally and copied to `package` only at the end, so every early
    // return leaves it as cleared above.
    TActivityPackage built;
    built.RouteName = stat.RouteNameAPK;
    built.RouteDir = routeDir;
    built.RouteID = stat.RouteID;
    const qint64 serial = ReadTrackDBSerial(resolvePath(
        withSlash(QDir::fromNativeSeparators(mstsDir)) + QStringLiteral("ROUTES/") + routeDir +
        u'/' + stat.RouteID + QStringLiteral(".tdb")));
    // Any serial that is negative or above the qint32 range is stored as -1.
    built.RouteTrackSerial = serial >= 0 && serial <= 0x7fffffff ? qint32(serial) : -1;

    for (const TElementInfo *el : elements) {
        if (!el || !isActivityOwnFile(*el))
            continue;
        TAPKElem entry;
        // Package entry names use backslashes. An empty result means the file is outside the
        // installation or its name is unsafe.
        entry.FileRelName = installationRelativeName(mstsDir, el->FileName).replace(u'/', u'\\');
        if (entry.FileRelName.isEmpty()) {
            result.status = APKMakeStatus::Unreadable;
            result.path = el->FileName;
            result.errorText = sOutsideInstallation;
            return result;
        }
        const QString onDisk = resolvePath(el->FileName);
        // When resolvePath finds nothing, the name is read as given. MSTSTextFileLimit caps how
        // many bytes are read.
        const TRegularFileRead read = readRegularFile(
            onDisk.isEmpty() ? el->FileName : onDisk, MSTSTextFileLimit, &entry.FileData);
        if (!read.ok()) {
            result.status = APKMakeStatus::Unreadable;
            result.path = el->FileName;
            result.errorText = regularFileReason(read);
            return result;
        }
        // FileSize is taken from the bytes actually read.
        entry.FileSize = qint32(entry.FileData.size());
        built.Files.append(entry);
    }
    *package = built;
    return result;
}
