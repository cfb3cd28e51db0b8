// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/debugrename/debugrename.h"

#include "activity/walk/actwalker.h"
#include "core/i18n/datetimefmt.h"
#include "core/i18n/messages.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/filemove.h"
#include "core/platform/pathresolver.h"
#include "core/platform/statussink.h"
#include "core/platform/installationchange.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Appended when hiding and chopped when restoring; restoring matches it without regard to case.
const QString abk = QStringLiteral(".abk");

// The same path ignoring case, as MSTS compares names.
bool samePath(const QString &a, const QString &b)
{
    return sameFoldedCase(QDir::cleanPath(a), QDir::cleanPath(b));
}

QString subFolder(const QString &dir, const QString &name)
{
    // The path comes back only when lookupPath finds a folder; otherwise it is empty, which
    // listFiles takes as nothing to list.
    const PathLookup found = lookupPath(dir + u'/' + name);
    return found.kind == PathKind::Folder ? found.path : QString();
}

// The route folders of the installation: every folder of ROUTES except the
// tutorial route, sorted by name.
QStringList routeFolders(const QString &msts, int *entries = nullptr)
{
    QStringList result;
    const QString routes = subFolder(msts, QStringLiteral("ROUTES"));
    if (routes.isEmpty()) {
        if (entries)
            *entries = 0;
        return result;
    }
    // `entries` counts every entry of ROUTES, files and the tutorial route included, before the
    // filtering below.
    const QFileInfoList list = QDir(routes).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Name | QDir::IgnoreCase);
    if (entries)
        *entries = int(list.size());
    const QString tutorial = routes + QStringLiteral("/TUTORIAL ROUTE");
    // canonicalFilePath is empty when the tutorial route does not exist, which turns the link test
    // off.
    const QString tutorialReal = QFileInfo(tutorial).canonicalFilePath();
    for (const QFileInfo &e : list) {
        if (!e.isDir() || samePath(e.absoluteFilePath(), tutorial))
            continue;
        // A link to the tutorial route is the tutorial route.
        if (!tutorialReal.isEmpty() && e.canonicalFilePath() == tutorialReal)
            continue;
        result.append(e.absoluteFilePath());
    }
    return result;
}

// The files of `dir` (and of its sub-folders when `recursive`), sorted by
// name without regard to case, folders before the files of their parent are
// done. Linked folders are not followed. A file whose name is not valid UTF-8
// goes to `notUtf8` instead, as it is shown.
void listFiles(const QString &dir, bool recursive, const std::function<void(const QFileInfo &)> &f,
               const std::function<void(const QString &shown)> &notUtf8)
{
    // Callers pass an empty path when a folder was not found; it lists nothing.
    if (dir.isEmpty())
        return;
    std::vector<FolderEntry> entries = folderEntries(dir);
    sortByName(entries);
    const QString prefix = dir + u'/';
    for (const FolderEntry &e : entries) {
        // A folder whose name is not valid UTF-8 is neither reported nor entered; only such files
        // reach `notUtf8`.
        if (e.nameNotUtf8) {
            if (e.kind == PathKind::File)
                notUtf8(prefix + e.name);
        } else if (e.kind == PathKind::Folder) {
            if (recursive && !e.link)
                listFiles(prefix + e.name, true, f, notUtf8);
        } else if (e.kind == PathKind::File) {
            f(QFileInfo(prefix + e.name));
        }
    }
}

// Only the text after the last dot counts, without regard to case: "A.ENG" matches "eng",
// "a.eng.abk" does not, and a name with no dot never matches.
bool nameHasExtension(QStringView name, QStringView ext)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && name.sliced(dot + 1).compare(ext, Qt::CaseInsensitive) == 0;
}

TSystemTime nowSystemTime()
{
    const QDateTime t = QDateTime::currentDateTime();
    TSystemTime st;
    st.year = t.date().year();
    st.month = t.date().month();
    // Qt numbers Monday 1 to Sunday 7; the modulo turns Sunday into 0 and leaves 1 to 6 as they
    // are.
    st.dayOfWeek = t.date().dayOfWeek() % 7;
    st.day = t.date().day();
    st.hour = t.time().hour();
    st.minute = t.time().minute();
    st.second = t.time().second();
    st.milliseconds = t.time().msec();
    return st;
}

// One command's run: the report, the clock, the renames.
class Renamer
{
public:
    // The head is the title followed by the start time; the clock starts here so `seconds` covers
    // the whole run up to finish().
    Renamer(const QString &msts, const QStringList &title) : m_msts(msts)
    {
        m_report.head = title;
        m_report.head.append(FormatSystemTimeLong(nowSystemTime()));
        m_clock.start();
    }

    void rename(const QString &from, const QString &to)
    {
        // Whether an entry lies inside the installation is decided by its
        // folder's real path (a final link is judged where it lies): once
        // per folder, not once per file of a folder of thousands.
        const QString dir = QFileInfo(from).absolutePath();
        bool ok;
        // Fast path: the source folder is already known to be inside the installation and the
        // target is in the same folder, so only the no-replace move is done; otherwise
        // renameNoReplace makes the full checks and, on success, caches the folder.
        if (dir == m_insideDir && QFileInfo(to).absolutePath() == dir) {
            ok = moveFileNoReplace(from, to).ok();
        } else {
            ok = renameNoReplace(m_msts, from, to);
            if (ok)
                m_insideDir = dir;
        }
        // Each successful rename is announced on its own.
        if (ok)
            noteInstallationChanged();
        // Exactly one of the two counters goes up for each file tried.
        ++(ok ? m_report.renamed : m_report.failed);
        // The line is the status text followed by the source and target in native separators.
        m_report.lines.append((ok ? sRenRenamed : sRenNotRenamed) +
                              fmt(sRenTo, QDir::toNativeSeparators(from),
                                  QDir::toNativeSeparators(to)));
    }

    // A file that cannot be renamed because its name cannot be named.
    void refuse(const QString &problem)
    {
        // A refused name counts as failed, with the problem text instead of a rename line.
        ++m_report.failed;
        m_report.lines.append(sRenNotRenamed + u' ' + problem);
    }

    TRenameReport finish()
    {
        // Milliseconds to seconds, e.g. 1500 ms gives 1.5.
        m_report.seconds = double(m_clock.elapsed()) / 1000.0;
        return m_report;
    }

private:
    QString m_msts;
    QString m_insideDir; // a folder found inside the installation
    TRenameReport m_report;
    QElapsedTimer m_clock;
};

// Shows the status and a progress bar for one command; ends both on leaving.
class Progress
{
public:
    // The destructor ends the bar and clears the status, so every way out of a command, early
    // returns included, leaves the status bar clean.
    Progress(const QString &status, int maximum)
    {
        statusSink()->ShowStatus(status, 0);
        statusSink()->progressBegin(maximum);
    }
    ~Progress()
    {
        statusSink()->progressEnd();
        statusSink()->ShowStatus(QString(), 0);
    }
    void step()
    {
        statusSink()->progressStep();
        // Events are processed after each step so the window keeps drawing during a long scan.
        statusSink()->processEvents();
    }
};

bool hasExtension(const QFileInfo &f, QStringView ext)
{
    return nameHasExtension(f.fileName(), ext);
}

QString nameNotUtf8Problem(const QString &path)
{
    return fmt(sNameNotUtf8, QDir::toNativeSeparators(path));
}

} // namespace

QString debugGroupName(int group)
{
    // The array is indexed by TDebugGroup, so index 0 is a placeholder: 1 gives "trk", 7 gives
    // "con", and anything outside 1..DebugGroupCount gives an empty string.
    static const char *const names[] = {"", "trk", "act", "trf", "srv", "pat", "eng", "con"};
    return group >= 1 && group <= DebugGroupCount ? QLatin1String(names[group]) : QString();
}

QString TRenameReport::text(const QString &eol) const
{
    QString result;
    for (const QString &line : head)
        result += line + eol;
    result += eol;
    result += fmt(sRenDetail, seconds, renamed, failed) + eol;
    // The separator line is 42 em dashes.
    result += QString(42, QChar(0x2014)) + eol;
    for (const QString &line : lines)
        result += line + eol;
    return result;
}

bool renameNoReplace(const QString &mstsDir, const QString &from, const QString &to)
{
    // A missing `from` fails in the helper.
    const QFileInfo source(from);
    // The target must be in the same folder as the source, and only the source is checked against
    // `mstsDir`; that shared folder also puts the target inside.
    if (QFileInfo(to).absolutePath() != source.absolutePath() || !isInside(from, mstsDir))
        return false;
    // "X.ENG" beside "x.eng.abk" is the same file to MSTS: the helper never
    // replaces one, whatever its letter case.
    return moveFileNoReplace(from, to).ok();
}

TRenameReport HideUnusedFiles(const QString &mstsDir, const TActWalker &walker)
{
    const QString msts = absoluteCleanPath(mstsDir);
    const TElementInfo *activity = walker.ObjActivity();
    // Without an activity the route, display name and activity file are empty, and the header is
    // formatted with empty values.
    const QString route = activity ? activity->Route : QString();
    // The header keeps the name's quotes; the title sets it in quotes of its own.
    Renamer renamer(msts, {fmt(sRenReportStr, activity ? Unquote(walker.Stat().ActDispName) : QString(),
                               route)});
    const QString actFile = activity ? activity->FileName : QString();
    // The route's track file: the walker reads every .trk of the route folder
    // as the route's (the samples name it after the route, not the folder), so
    // each of them stays, not only "<folder>.trk".
    const QString routeDir = msts + QStringLiteral("/ROUTES/") + walker.Stat().RouteName;
    static const QStringView kinds[] = {u"trk", u"act", u"pat", u"srv", u"con", u"eng"};
    auto hide = [&](const QString &dir, bool recursive) {
        listFiles(dir, recursive, [&](const QFileInfo &f) {
            // Only files with one of the six kinds are considered; .trf is not among them.
            bool wanted = false;
            for (const QStringView k : kinds)
                wanted = wanted || hasExtension(f, k);
            const QString path = f.absoluteFilePath();
            // A file stays when the walker lists it, when it is a .trk in the activity's route
            // folder, or when it is the activity file itself.
            if (!wanted || walker.FindByFileName(path) >= 0 || (hasExtension(f, u"trk") && samePath(f.absolutePath(), routeDir)) ||
                samePath(path, actFile))
                return;
            // E.g. "X.pat" becomes "X.pat.abk".
            renamer.rename(path, path + abk);
        }, [&](const QString &shown) {
            // A name that is not valid UTF-8 is refused only when its extension is one of the
            // kinds; any other such name is ignored.
            bool wanted = false;
            for (const QStringView k : kinds)
                wanted = wanted || nameHasExtension(shown, k);
            if (wanted)
                renamer.refuse(nameNotUtf8Problem(shown));
        });
    };
    int entries = 0;
    const QStringList routes = routeFolders(msts, &entries);
    // The bar's maximum is the ROUTES entry count plus one; steps are one per route folder and
    // then two for TRAINS.
    Progress progress(sRenRenaming, entries + 1);
    for (const QString &r : routes) {
        hide(r, false);
        // TRAFFIC is not searched here; a missing subfolder gives an empty path, which lists
        // nothing.
        for (const char *sub : {"ACTIVITIES", "PATHS", "SERVICES"})
            hide(subFolder(r, QLatin1String(sub)), false);
        progress.step();
    }
    const QString trains = subFolder(msts, QStringLiteral("TRAINS"));
    // TRAINSET is searched at any depth, CONSISTS only at its top level; without TRAINS both are
    // skipped.
    hide(trains.isEmpty() ? QString() : subFolder(trains, QStringLiteral("TRAINSET")), true);
    progress.step();
    hide(trains.isEmpty() ? QString() : subFolder(trains, QStringLiteral("CONSISTS")), false);
    progress.step();
    return renamer.finish();
}

std::vector<TDirTreeFile> CollectDebugFiles(const QString &mstsDir)
{
    const QString msts = absoluteCleanPath(mstsDir);
    std::vector<TDirTreeFile> result;
    // Each group is listed by its extension from debugGroupName, so items come in the group order
    // of each route, then engines, then consists.
    auto collect = [&](const QString &dir, int group, bool recursive) {
        const QString ext = debugGroupName(group);
        listFiles(dir, recursive, [&](const QFileInfo &f) {
            if (!hasExtension(f, ext))
                return;
            TDirTreeFile item;
            item.FullPath = f.absoluteFilePath();
            // The installation prefix is cut off, keeping the leading separator: with msts "/m",
            // "/m/ROUTES/A/A.trk" is shown as "/ROUTES/A/A.trk" (native separators).
            item.FileName = QDir::toNativeSeparators(item.FullPath.mid(msts.size()));
            item.Checked = true;
            item.Group = group;
            result.push_back(item);
        }, [&](const QString &shown) {
            if (!nameHasExtension(shown, ext))
                return;
            // An item for a name that is not valid UTF-8 has no FullPath; its NameProblem makes
            // RenameMarkedFiles refuse it rather than rename it.
            TDirTreeFile item;
            item.FileName = QDir::toNativeSeparators(shown.mid(msts.size()));
            item.NameProblem = nameNotUtf8Problem(shown);
            item.Checked = true;
            item.Group = group;
            result.push_back(item);
        });
    };
    int entries = 0;
    const QStringList routes = routeFolders(msts, &entries);
    // The maximum is the ROUTES entry count plus two, matching the two steps for TRAINSET and
    // CONSISTS.
    Progress progress(sGetFiles, entries + 2);
    for (const QString &r : routes) {
        collect(r, dgRoute, false);
        collect(subFolder(r, QStringLiteral("ACTIVITIES")), dgActivity, false);
        collect(subFolder(r, QStringLiteral("TRAFFIC")), dgTraffic, false);
        collect(subFolder(r, QStringLiteral("SERVICES")), dgService, false);
        collect(subFolder(r, QStringLiteral("PATHS")), dgPath, false);
        progress.step();
    }
    const QString trains = subFolder(msts, QStringLiteral("TRAINS"));
    collect(trains.isEmpty() ? QString() : subFolder(trains, QStringLiteral("TRAINSET")), dgEngine,
            true);
    progress.step();
    collect(trains.isEmpty() ? QString() : subFolder(trains, QStringLiteral("CONSISTS")), dgConsist,
            false);
    progress.step();
    return result;
}

TRenameReport RenameMarkedFiles(const QString &mstsDir, const std::vector<TDirTreeFile> &files)
{
    const QString msts = absoluteCleanPath(mstsDir);
    Progress progress(sRenRenaming, int(files.size()));
    Renamer renamer(msts, {sRenReportStrSh});
    for (size_t i = 0; i < files.size(); ++i) {
        // A checked item with a name problem is refused, a checked item is renamed, and an
        // unchecked item leaves no line in the report.
        if (files[i].Checked && !files[i].NameProblem.isEmpty())
            renamer.refuse(files[i].NameProblem);
        else if (files[i].Checked)
            renamer.rename(files[i].FullPath, files[i].FullPath + abk);
        // The bar and events are updated on every twentieth item (0, 20, 40, …), not on each one.
        if (i % 20 == 0) {
            statusSink()->progressSet(int(i));
            statusSink()->processEvents();
        }
    }
    return renamer.finish();
}

TRenameReport RestoreRenamedFiles(const QString &mstsDir)
{
    const QString msts = absoluteCleanPath(mstsDir);
    QStringList folders;
    // A missing subfolder is added as an empty path; listFiles skips it, but it still takes its
    // progress step.
    const QStringList routes = routeFolders(msts);
    for (const QString &r : routes) {
        folders.append(r);
        for (const char *sub : {"ACTIVITIES", "TRAFFIC", "PATHS", "SERVICES"})
            folders.append(subFolder(r, QLatin1String(sub)));
    }
    const QString trains = subFolder(msts, QStringLiteral("TRAINS"));
    folders.append(trains.isEmpty() ? QString() : subFolder(trains, QStringLiteral("CONSISTS")));
    // Five folders per route, plus one for CONSISTS and one for the whole TRAINSET walk.
    Progress progress(sRenRenaming, int(routes.size()) * 5 + 2);
    Renamer renamer(msts, {sRenReportRollback});
    auto restore = [&](const QFileInfo &f) {
        // Only names ending in ".abk", in any letter case, are restored.
        if (!f.fileName().endsWith(abk, Qt::CaseInsensitive))
            return;
        const QString path = f.absoluteFilePath();
        // The last four characters are removed, e.g. "a.eng.ABK" becomes "a.eng"; the no-replace
        // rule fails it if "a.eng" exists.
        renamer.rename(path, path.chopped(abk.size()));
    };
    auto refuse = [&](const QString &shown) {
        if (shown.endsWith(abk, Qt::CaseInsensitive))
            renamer.refuse(nameNotUtf8Problem(shown));
    };
    for (const QString &dir : folders) {
        listFiles(dir, false, restore, refuse);
        progress.step();
    }
    // The folders below TRAINSET, at any depth, not TRAINSET itself.
    const QString trainset =
        trains.isEmpty() ? QString() : subFolder(trains, QStringLiteral("TRAINSET"));
    if (!trainset.isEmpty()) {
        std::function<void(const QString &)> below = [&](const QString &dir) {
            // Linked folders are not entered, and each subfolder's own files are restored before
            // its subfolders are walked.
            const QFileInfoList subs = QDir(dir).entryInfoList(
                QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                QDir::Name | QDir::IgnoreCase);
            for (const QFileInfo &s : subs) {
                listFiles(s.absoluteFilePath(), false, restore, refuse);
                below(s.absoluteFilePath());
            }
        };
        below(trainset);
    }
    progress.step();
    return renamer.finish();
}
