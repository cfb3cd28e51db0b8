// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/activityarg.h"

#include "cli/commands/loadtree.h"
#include "cli/dispatcher.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/platform/pathresolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

#include <cerrno>
#endif

namespace cli {

// Only a failing stat with ENAMETOOLONG counts; errno is read only after stat failed. On other
// platforms the answer is always false.
bool nameTooLong(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    // encodeName gives the bytes in the local file-name encoding that stat expects.
    return ::stat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENAMETOOLONG;
#else
    Q_UNUSED(path);
    return false;
#endif
}

QString notAFile(const QString &given, PathKind kind)
{
    // A folder is reported first; the length check only runs when nothing of that kind was found,
    // and it uses forward slashes while the message keeps the name as given.
    if (kind == PathKind::Folder)
        return fmt(sCliIsFolder, given);
    if (nameTooLong(QDir::fromNativeSeparators(given)))
        return fmt(sCliNameTooLong, given);
    return fmt(sCliNoSuchFile, given);
}

// Starts at the activity's own folder and climbs; for /msts/ROUTES/USA1/ACTIVITIES/a.act it passes
// ACTIVITIES and USA1, meets ROUTES and returns /msts. cdUp fails at the root, which ends the loop
// with an empty result.
QString mstsOfActivity(const QString &activity)
{
    QDir dir = QFileInfo(activity).absoluteDir();
    do {
        if (dir.dirName().compare(QLatin1String("ROUTES"), Qt::CaseInsensitive) == 0) {
            dir.cdUp();
            return dir.absolutePath();
        }
    } while (dir.cdUp());
    return QString();
}

bool activityOfInstallation(const QString &activity, const QString &msts)
{
    if (IsActivityOfInstallation(activity, msts))
        return true;
    errLine(fmt(sActNotInInstallation, QDir::toNativeSeparators(activity),
                QDir::toNativeSeparators(msts)));
    return false;
}

QString installationOfActivity(const Context &context, const QString &activity)
{
    // The path-derived installation is only a fallback when AppConfig has none.
    QString msts = AppConfig.MSTSDir;
    if (msts.isEmpty())
        msts = mstsOfActivity(activity);
    // noInstallation is called for its message; its return value is not used, and the caller sees
    // the empty string.
    if (msts.isEmpty())
        context.noInstallation();
    return msts;
}

QString walkActivityArgument(const Context &context, const QString &given, TActWalker &walker,
                             int *exitCode, const TCheckElementSet &extra, bool ofInstallation)
{
    const PathLookup found = lookupPath(QDir::fromNativeSeparators(given));
    if (found.kind != PathKind::File) {
        errLine(notAFile(given, found.kind));
        *exitCode = ExitUsage;
        return QString();
    }
    const QString activity = QFileInfo(found.path).absoluteFilePath();
    const QString msts = installationOfActivity(context, activity);
    if (msts.isEmpty()) {
        *exitCode = ExitUsage;
        return QString();
    }
    if (ofInstallation && !activityOfInstallation(activity, msts)) {
        *exitCode = ExitUsage;
        return QString();
    }
    walker.setMstsDir(msts);
    walker.setQuiet(AppConfig.errIgnore);
    // The base set replaces whatever the walker held; extra can only add to it, and only ids 0 to
    // 7 are tested.
    walker.CheckSet = TCheckElementSet{ceServices, ceConsists, cePath};
    for (int e = 0; e < 8; ++e)
        if (extra.contains(TCheckElement(e)))
            walker.CheckSet.insert(TCheckElement(e));
    {
        const ParseErrorsToStderr reporter;
        walker.WalkFile(activity);
    }
    // Any of these means the file was walked but did not read as an activity.
    if (walker.StructPlain().isEmpty() || !walker.ObjActivity() ||
        !walker.ObjActivity()->FileData) {
        errLine(fmt(sCliNotActivity, given));
        *exitCode = context.unreadable();
        return QString();
    }
    return activity;
}

} // namespace cli
