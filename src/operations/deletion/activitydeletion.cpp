// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/deletion/activitydeletion.h"

#include "activity/walk/activitylist.h"
#include "activity/walk/actwalker.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/platform/installationchange.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "text/parseerrorcollector.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// Paths are compared by this key: separators made forward, the path cleaned and case-folded, so
// "C:\A\..\B.con" and "c:/b.CON" give the same key.
QString key(const QString &path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path)).toCaseFolded();
}

bool deletedKind(const TElementInfo &el, bool leaveConsists)
{
    // A consist counts only when `leaveConsists` is off; everything else counts when
    // isActivityOwnFile accepts it.
    return isActivityOwnFile(el) && !(leaveConsists && el.ElType == etConsist);
}

} // namespace

QString savedGamesPattern(const QString &activity)
{
    // The first twelve characters of the name without its last extension, followed by "*.*": e.g.
    // "MyLongActivityName.act" gives "MyLongActivi*.*".
    return QFileInfo(activity).completeBaseName().left(12) + QStringLiteral("*.*");
}

TActDelPlan PlanActivityDeletion(const QString &mstsDir, const QString &routeDir,
                                 const QString &activity, const QList<TElementInfo *> &elements,
                                 bool leaveConsists)
{
    TActDelPlan plan;
    plan.activity = activity;
    QStringList candidates;
    QSet<QString> seen;
    for (const TElementInfo *el : elements) {
        if (!el || !deletedKind(*el, leaveConsists))
            continue;
        const QString path = resolvePath(el->FileName);
        // A file counts once, by its key: missing files, files outside the installation and
        // repeats are left out.
        if (!fileExists(path) || !isInside(path, mstsDir) || seen.contains(key(path)))
            continue;
        seen.insert(key(path));
        candidates.append(path);
    }

    // Which of the candidates other activities use: walk every other activity.
    QHash<QString, QStringList> usedBy;
    TActivityList list;
    list.scan(mstsDir);
    TActWalker walker;
    walker.setMstsDir(mstsDir);
    walker.setQuiet(true);
    // Consists on: only then do consist elements carry the file's path.
    walker.CheckSet = TCheckElementSet{ceServices, ceConsists, cePath};
    // The same walker is cleared and reused for each activity rather than built again.
    walker.setReuseAcrossWalks(true);
    const QString self = key(activity);
    // Parse messages from the walks are gathered here and shown as one warning once every walk is
    // done.
    const ParseErrorCollector unreadable;
    for (const QString &other : list.fullFileNames()) {
        if (key(other) == self)
            continue;
        walker.Clear();
        walker.WalkFile(other);
        if (!walker.ObjActivity() || !walker.ObjActivity()->FileData)
            plan.unreadable.append(other);
        QSet<QString> once;
        for (const TElementInfo *el : walker.StructPlain()) {
            const QString k = key(el->FileName);
            // `once` keeps an activity from being listed twice for the same file when it refers to
            // it more than once.
            if (seen.contains(k) && !once.contains(k)) {
                once.insert(k);
                usedBy[k].append(other);
            }
        }
    }
    if (!unreadable.messages().isEmpty())
        prompter()->message(PromptIcon::Warning, fmt(sActDelSkipped, unreadable.joined()));
    for (const QString &path : std::as_const(candidates)) {
        const auto found = usedBy.constFind(key(path));
        // A file no other activity uses is deleted, and so is the activity file itself, whoever
        // refers to it; the rest are kept aside with the activities that use them.
        if (found == usedBy.cend() || key(path) == self)
            plan.deleteList.append(path);
        else
            plan.keptShared.append({path, *found});
    }

    // Saved games: the pattern MSTS names them by, in the route's SAVES folder.
    const QString savesDir = lookupPath(joinPath(joinPath(mstsDir, QStringLiteral("SAVES")), routeDir)).path;
    if (dirExists(savesDir)) {
        const QString dir = resolvePath(savesDir);
        // The wildcard is turned into an anchored regular expression and matched without regard to
        // case against each file name in that folder.
        const QRegularExpression pattern(
            QRegularExpression::wildcardToRegularExpression(savedGamesPattern(activity)),
            QRegularExpression::CaseInsensitiveOption);
        for (const QString &name : fileNamesIn(dir)) {
            if (pattern.match(name).hasMatch())
                plan.saves.append(dir + u'/' + name);
        }
    }
    // Other activities in the same folder whose names share the first twelve characters: their
    // saved games match the same pattern, so the saves question names them.
    const QString prefix = QFileInfo(activity).completeBaseName().left(12);
    const QDir actDir = QFileInfo(activity).absoluteDir();
    for (const QString &name : actDir.entryList({QStringLiteral("*.act")}, QDir::Files, QDir::Name)) {
        const QString path = actDir.filePath(name);
        if (key(path) != self &&
            QFileInfo(name).completeBaseName().left(12).compare(prefix, Qt::CaseInsensitive) == 0)
            plan.savesAlsoMatch.append(path);
    }
    return plan;
}

TActDelResult RunActivityDeletion(const QString &mstsDir, TActDelPlan plan,
                                  const TActDelOptions &options)
{
    TActDelResult result;
    Prompter *ask = prompter();
    // Questions come in order: the deletion itself, shared files, saved games; a No to the first,
    // or Cancel to either later one, deletes nothing.
    if (options.ask) {
        // The text carries its own blanks, as in the other deletion questions.
        const QString p = options.toTrash ? QString(sActDelToRec) : QStringLiteral(" ");
        if (ask->question(fmt(sActDelAsk, p, QFileInfo(plan.activity).fileName()), PromptButtons::YesNo,
                          PromptAnswer::No) != PromptAnswer::Yes) {
            result.cancelled = true;
            return result;
        }
    }
    // `includeShared` deletes shared files without asking; otherwise they are deleted only on a
    // Yes.
    bool deleteShared = options.includeShared;
    if (options.ask && !deleteShared && !plan.keptShared.isEmpty()) {
        QStringList lines;
        for (const TSharedFile &s : std::as_const(plan.keptShared))
            lines << QDir::toNativeSeparators(s.file) + QStringLiteral(" \u2014 ") +
                         QDir::toNativeSeparators(s.usedBy.join(QStringLiteral(", ")));
        const PromptAnswer a = ask->question(fmt(sActDelShared, lines.join(u'\n')),
                                             PromptButtons::YesNoCancel, PromptAnswer::No);
        if (a == PromptAnswer::Cancel) {
            result.cancelled = true;
            return result;
        }
        deleteShared = a == PromptAnswer::Yes;
    }
    // Only Keep keeps the saves; with `ask` off, Ask counts as deleting them.
    bool deleteSaves = options.saves != SavesChoice::Keep;
    if (options.ask && options.saves == SavesChoice::Ask) {
        QString text = QString(sActDelSaves);
        if (!plan.savesAlsoMatch.isEmpty()) {
            QStringList names;
            for (const QString &a : std::as_const(plan.savesAlsoMatch))
                names << QFileInfo(a).fileName();
            text += QStringLiteral("\n\n") + fmt(sActDelSavesOthers, names.join(QStringLiteral(", ")));
        }
        const PromptAnswer a = ask->question(text, PromptButtons::YesNoCancel, PromptAnswer::No);
        if (a == PromptAnswer::Cancel) {
            result.cancelled = true;
            return result;
        }
        deleteSaves = a == PromptAnswer::Yes;
    }

    // Deletion order: the activity's own files, then the shared ones if chosen, then the saves if
    // chosen.
    QStringList paths = plan.deleteList;
    if (deleteShared) {
        for (const TSharedFile &s : std::as_const(plan.keptShared))
            paths.append(s.file);
    }
    if (deleteSaves)
        paths += plan.saves;
    // The deleted list and `savesDeleted` are set before anything is deleted, so a dry run reports
    // them too.
    result.savesDeleted = deleteSaves && !plan.saves.isEmpty();
    result.deleted = paths;
    if (options.dryRun)
        return result;

    ShellOptions shellOptions;
    shellOptions.insideDir = mstsDir;
    shellOptions.reportFailures = false;
    // Failures are not shown by the shell; they are returned in `done.failed` and reported once,
    // below.
    const ShellResult done = shell()->deleteFiles(paths, options.toTrash, shellOptions);
    noteInstallationChanged();
    result.failed = done.failed;
    if (options.tell)
        TellActivityDeletionOutcome(result);
    return result;
}

// With no failures the completion message is shown; otherwise a warning lists each failed path on
// a line of its own.
void TellActivityDeletionOutcome(const TActDelResult &result)
{
    if (result.failed.isEmpty())
        prompter()->message(PromptIcon::Information, sActDelComplete);
    else
        prompter()->message(PromptIcon::Warning, fmt(sActDelFailed, result.failed.join(u'\n')));
}
