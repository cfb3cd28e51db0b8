// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/backup/backupplan.h"

#include "activity/walk/actwalker.h"
#include "core/msts/mstsvalues.h"
#include "packages/packagemaker.h"

#include <QDir>
#include <QFileInfo>

namespace BackupPlan {

namespace {

// Pads to at least two digits but never cuts: a month of 3 gives "03", and a millisecond value of
// 123 stays "123", so "%ms%" yields two or three digits.
QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

// Drops the folder part, then everything from the last dot: "a.b.act" gives "a.b". A name whose
// only dot is its first character, such as ".act", is kept whole because dot must be above 0.
QString withoutExtension(const QString &file)
{
    const QString name = QFileInfo(file).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

// Each part is added behind a '/', so base "D:/Hist" with {"R", "A"} gives "D:/Hist/R/A". With no
// parts the base comes back unchanged.
QString joined(const QString &base, const QStringList &parts)
{
    QString dir = base;
    for (const QString &part : parts)
        dir += u'/' + part;
    return dir;
}

} // namespace

QString archiveName(const QString &mask, const QDateTime &when,
                    const QList<std::pair<QString, QString>> &named)
{
    const QDate d = when.date();
    const QTime t = when.time();
    QString name = mask;
    // The year is padded to four digits, so year 987 becomes "0987".
    name.replace(QStringLiteral("%yyyy%"), QString::number(d.year()).rightJustified(4, u'0'));
    name.replace(QStringLiteral("%MM%"), twoDigits(d.month()));
    name.replace(QStringLiteral("%dd%"), twoDigits(d.day()));
    name.replace(QStringLiteral("%hh%"), twoDigits(t.hour()));
    // QString::replace is case-sensitive here, which keeps "%mm%" (minutes) apart from "%MM%"
    // (month).
    name.replace(QStringLiteral("%mm%"), twoDigits(t.minute()));
    name.replace(QStringLiteral("%ss%"), twoDigits(t.second()));
    name.replace(QStringLiteral("%ms%"), twoDigits(t.msec()));
    // Named values go in after the date placeholders, so a value that itself contains "%dd%" stays
    // as literal text.
    for (const auto &[placeholder, value] : named)
        name.replace(placeholder, value);
    // Blanking runs last, so forbidden characters coming from named values are caught too: a route
    // "A/B" ends up as "A B".
    for (QChar &c : name) {
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            c = u' ';
    }
    return name;
}

QString activityArchiveName(const QString &mask, const QDateTime &when, const QString &actFile,
                            const QString &actDispName, const QString &route)
{
    // The activity file name loses its folder and extension before its quotes are stripped.
    return archiveName(mask, when,
                       {{QStringLiteral("%actfn%"), StripQuotes(withoutExtension(actFile), true)},
                        {QStringLiteral("%actdn%"), StripQuotes(actDispName, true)},
                        {QStringLiteral("%route%"), StripQuotes(route, true)}});
}

QString trainsetArchiveName(const QString &mask, const QDateTime &when, const QString &folder,
                            const QString &displayName)
{
    // Trainset values go in without quote stripping.
    return archiveName(mask, when,
                       {{QStringLiteral("%tsdir%"), folder}, {QStringLiteral("%tsname%"), displayName}});
}

QString dateFolder(const QDateTime &when)
{
    return when.date().toString(QStringLiteral("yyyy.MM.dd"));
}

QString activityTargetDir(const QString &base, int depth, const QDateTime &when,
                          const QString &route, const QString &actFile)
{
    // Depth picks the nesting; any unlisted value, negative ones included, falls to the bare base.
    switch (depth) {
    case 1: return joined(base, {dateFolder(when)});
    case 2: return joined(base, {route});
    case 3: return joined(base, {route, withoutExtension(actFile)});
    default: return base;
    }
}

QString trainsetTargetDir(const QString &base, int depth, const QDateTime &when,
                          const QString &folder)
{
    switch (depth) {
    case 1: return joined(base, {dateFolder(when)});
    case 2: return joined(base, {folder});
    case 3: return joined(base, {dateFolder(when), folder});
    case 4: return joined(base, {folder, dateFolder(when)});
    default: return base;
    }
}

QStringList activityFiles(const QString &mstsDir, const QString &route, const QString &actFile,
                          const QList<TElementInfo *> &elements, QString *outside)
{
    // The activity file is listed first, so the list is never empty unless an element lies outside
    // the installation.
    QStringList files{QStringLiteral("ROUTES/") + route + QStringLiteral("/ACTIVITIES/") + actFile};
    for (const TElementInfo *e : elements) {
        if (!isActivityOwnFile(*e) || e->FileName.isEmpty())
            continue;
        // The archive keeps names below the installation, as a package does.
        const QString file = installationRelativeName(mstsDir, e->FileName);
        // The whole list is dropped rather than shortened, so no archive is made with part of the
        // activity; callers read the empty list as a refusal.
        if (file.isEmpty()) {
            if (outside)
                *outside = e->FileName;
            return {};
        }
        files << file;
    }
    return files;
}

QString historyFolder(const QString &dir)
{
    // Trimmed first, then converted, then trailing '/' removed: "/home/b//" gives "/home/b". The
    // size check keeps a lone "/" as it is. Blank input gives an empty string.
    QString d = QDir::fromNativeSeparators(dir.trimmed());
    while (d.size() > 1 && d.endsWith(u'/'))
        d.chop(1);
    return d;
}

} // namespace BackupPlan
