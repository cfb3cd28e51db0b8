// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/deletion/askeddeletion.h"

#include "core/msts/mstspaths.h"
#include "core/platform/prompter.h"

TAskedDeletion DeleteAfterQuestion(const QString &mstsDir, const QString &dir,
                                   const QStringList &names, bool toTrash,
                                   const QString &question, const QString &done)
{
    TAskedDeletion result;
    if (!prompter()->askYesNo(question))
        return result;
    result.asked = true;
    QStringList paths;
    paths.reserve(names.size());
    for (const QString &name : names)
        paths.append(joinPath(dir, name));
    ShellOptions options;
    options.insideDir = mstsDir;
    result.shell = shell()->deleteFiles(paths, toTrash, options);
    if (result.shell.ok())
        prompter()->message(PromptIcon::Information, done);
    return result;
}
