// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/consists/consistmoves.h"

#include "activity/consists/consistwalker.h"
#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/platform/installationchange.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "core/platform/statussink.h"
#include "text/parseerrorcollector.h"

#include <QDir>

TConsistDeleteResult DeleteConsists(const QString &mstsDir, const QStringList &fileNames,
                                    bool toTrash, const TUsageIndex *usage)
{
    // The question is filled with sActDelToRec when deleting to the trash, else with a single
    // space.
    return DeleteAfterQuestion(
        mstsDir, consistsFolderOf(mstsDir),
        fileNames, toTrash, fmt(sConsistsDel, toTrash ? sActDelToRec : QStringLiteral(" ")),
        sConsistsDeleted, usage);
}

TUnusedMoveResult MoveUnusedConsists(const QString &mstsDir, const QString &targetDir)
{
    TUnusedMoveResult result;
    StatusSink *sink = statusSink();
    TConsistWalker walker;
    walker.setMstsDir(mstsDir);
    // These callbacks report the scan's stages in status panel 0 and count its activities on the
    // progress bar.
    walker.CallbackSearchGetAct = [sink] { sink->ShowStatus(sConGetActList, 0); };
    walker.CallbackSearchUsedPrep = [sink](int count) {
        sink->ShowStatus(sConFindUnused, 0);
        sink->progressBegin(count);
    };
    walker.CallbackSearchUsed = [sink] { sink->progressStep(); };
    QString passedOver;
    // The progress bar is ended and the status cleared even when the scan throws, and the
    // exception then goes on unchanged.
    try {
        // The collector gathers the parse errors raised while it lives, so they are joined before
        // it goes out of scope; those files are named in a warning and the run goes on.
        const ParseErrorCollector unreadable;
        result.unused = walker.GetOrphanedConsists();
        passedOver = unreadable.joined();
    } catch (...) {
        sink->progressEnd();
        sink->ClearStatus();
        throw;
    }
    sink->progressEnd();
    sink->ClearStatus();
    if (!passedOver.isEmpty())
        prompter()->message(PromptIcon::Warning, fmt(sConUnusedSkipped, passedOver));

    if (result.unused.isEmpty()) {
        prompter()->message(PromptIcon::Information, sConUnusedNotFound);
        return result;
    }
    // Declining here or in the folder choice moves nothing and reports every unused consist as
    // kept.
    if (!prompter()->askYesNo(fmt(sConMoveUnused, int(result.unused.size())))) {
        result.cancelled = true;
        result.kept = result.unused;
        return result;
    }
    QString target = targetDir;
    if (target.isEmpty())
        target = prompter()->chooseFolder(sDirSelect, AppConfig.unusedConsDir);
    if (target.isEmpty()) {
        result.cancelled = true;
        result.kept = result.unused;
        return result;
    }
    // The cleaned absolute folder is stored in the settings before the move; whether the settings
    // file could be written is returned, not treated as a failure.
    target = QDir::cleanPath(QDir(target).absolutePath());
    result.target = target;
    AppConfig.unusedConsDir = target;
    result.folderRemembered = AppConfig.WriteIni();

    ShellOptions options;
    options.insideDir = mstsDir;
    options.reportFailures = false; // named in the closing message
    // With reportFailures off the shell reports no failures itself; they come back in moved.failed
    // for the closing message.
    const ShellResult moved = shell()->moveFiles(result.unused, target, options);
    noteInstallationChanged();
    result.reasons = moved.failed;
    for (const QString &path : std::as_const(result.unused)) {
        // Whatever is still there was not moved, whatever the reason.
        const bool kept = lookupPath(path).kind != PathKind::Missing;
        (kept ? result.kept : result.moved).append(path);
    }
    if (result.kept.isEmpty())
        prompter()->message(PromptIcon::Information, sComplete);
    else
        prompter()->message(PromptIcon::Warning,
                            fmt(sConUnusedKept, int(result.moved.size()), result.reasons.join(u'\n')));
    return result;
}
