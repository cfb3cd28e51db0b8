// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/consistarg.h"

#include "cli/dispatcher.h"

#include "core/config/appconfigurator.h"
#include "core/platform/pathresolver.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

// The consist as given, else by name in TRAINS/CONSISTS. Empty when there is none.
QString findConsist(const QString &given, const QString &msts)
{
    // The candidates are tried in order: the path as given, then under TRAINS/CONSISTS, then with
    // ".con" added. For "ac4" that is "ac4", ".../CONSISTS/ac4" and ".../CONSISTS/ac4.con".
    QStringList candidates{given};
    if (!msts.isEmpty()) {
        const QString dir = msts + QStringLiteral("/TRAINS/CONSISTS/");
        candidates << dir + given << dir + given + QStringLiteral(".con");
    }
    for (const QString &c : std::as_const(candidates)) {
        const PathLookup found = lookupPath(c);
        // The first candidate that is a file wins, and its absolute path is returned.
        if (found.kind == PathKind::File)
            return QFileInfo(found.path).absoluteFilePath();
    }
    return QString();
}

// The installation a consist lies in when it sits in .../TRAINS/CONSISTS.
QString mstsOfConsist(const QString &consist)
{
    // Goes two folders up with case-insensitive names. "/x/trains/Consists/a.con" gives "/x", and
    // any other layout gives empty.
    QDir dir = QFileInfo(consist).dir();
    if (dir.dirName().compare(QLatin1String("CONSISTS"), Qt::CaseInsensitive) != 0 || !dir.cdUp())
        return QString();
    if (dir.dirName().compare(QLatin1String("TRAINS"), Qt::CaseInsensitive) != 0 || !dir.cdUp())
        return QString();
    return dir.absolutePath();
}

} // namespace

Arity consistArity()
{
    return {1, 1, &sCliArityOneConsist};
}

// The configured installation is preferred. Only without one is it taken from the consist's own
// location.
bool consistArgument(const Context &context, const QString &argument, QString *file, QString *msts)
{
    *file = findConsist(QDir::fromNativeSeparators(argument), AppConfig.MSTSDir);
    if (file->isEmpty()) {
        // When no candidate is a file, the message names the argument as the user typed it.
        errLine(fmt(sCliNoSuchConsist, argument));
        return false;
    }
    *msts = AppConfig.MSTSDir;
    if (msts->isEmpty())
        *msts = mstsOfConsist(*file);
    if (msts->isEmpty()) {
        // A consist outside TRAINS/CONSISTS with no configured installation is refused, because no
        // installation is known.
        context.noInstallation();
        return false;
    }
    return true;
}

} // namespace cli
