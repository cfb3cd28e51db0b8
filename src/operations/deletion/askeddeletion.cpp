// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/deletion/askeddeletion.h"

#include "core/msts/mstspaths.h"
#include "core/platform/installationchange.h"
#include "core/platform/prompter.h"
#include "operations/usage/usageindex.h"

TAskedDeletion DeleteAfterQuestion(const QString &mstsDir, const QString &dir,
                                   const QStringList &names, bool toTrash,
                                   const QString &question, const QString &done,
                                   const TUsageIndex *usage)
{
    TAskedDeletion result;
    QStringList paths;
    paths.reserve(names.size());
    for (const QString &name : names)
        paths.append(joinPath(dir, name));
    QString asked = question;
    // An entry is a file or a folder: looked up as both, only one matches.
    if (const QString used = usage ? UsedDeletionQuestion(usage->activitiesUsingAny(paths, paths))
                                   : QString();
        !used.isEmpty())
        asked += QStringLiteral("\n\n") + used;
    // A No returns the default result: asked stays false and shell keeps its default value, so
    // callers check asked before reading shell.
    if (!prompter()->askYesNo(asked))
        return result;
    result.asked = true;
    ShellOptions options;
    options.insideDir = mstsDir;
    result.shell = shell()->deleteFiles(paths, toTrash, options);
    // Reported whether or not every entry went, since even a partial deletion has changed the
    // installation; the done message below follows only when the shell reports ok.
    noteInstallationChanged();
    if (result.shell.ok())
        prompter()->message(PromptIcon::Information, done);
    return result;
}
