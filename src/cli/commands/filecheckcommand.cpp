// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/filecheckcommand.h"

#include "cli/commands/activityarg.h"
#include "cli/datanode.h"

#include "core/config/appconfigurator.h"
#include "core/platform/pathresolver.h"

#include <QDir>

namespace cli {

void declareFileCheckArgs(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("ext"), sCliFileCheckOptExt, QStringLiteral("LIST")});
    addJsonOption(parser, sCliOptJsonPerFile);
    parser.addPositionalArgument(QStringLiteral("PATH"), sCliFileCheckArgPaths,
                                 QStringLiteral("PATH..."));
}

Arity fileCheckArity()
{
    return {1, Arity::Any, &sCliFileCheckArity};
}

// Every path is looked up before returning, so each missing one gets its own line on stderr, not
// only the first.
bool runFileCheck(const QCommandLineParser &parser, TFileCheckKind kind, TFileCheckResult *checked)
{
    QStringList paths;
    const QStringList given = parser.positionalArguments();
    bool allFound = true;
    for (const QString &path : given) {
        const PathLookup found = lookupPath(QDir::fromNativeSeparators(path));
        // A device or a pipe is checked as a file: its row says why it is
        // not read.
        if (found.kind == PathKind::Missing) {
            // A name that nameTooLong rejects gets its own message instead of "no such path".
            errLine(nameTooLong(QDir::fromNativeSeparators(path)) ? fmt(sCliNameTooLong, path)
                                                                  : fmt(sCliNoSuchPath, path));
            allFound = false;
            continue;
        }
        // found.path is the on-disk spelling, and it is what the check and the rows use.
        paths.append(found.path);
    }
    if (!allFound)
        return false;

    // --ext replaces the list from the settings rather than adding to it.
    QStringList extensions = AppConfig.ExtList;
    if (parser.isSet(QStringLiteral("ext"))) {
        extensions.clear();
        // " .txt,..eng, ,wag" becomes txt, eng, wag: each item is trimmed, its leading dots are
        // removed, and items left empty are dropped.
        const QStringList items =
            parser.value(QStringLiteral("ext")).split(u',', Qt::SkipEmptyParts);
        for (const QString &item : items) {
            QString ext = item.trimmed();
            while (ext.startsWith(u'.'))
                ext.remove(0, 1);
            if (!ext.isEmpty())
                extensions.append(ext);
        }
    }
    *checked = CheckPaths(kind, paths, extensions);
    return true;
}

int reportFileCheckRows(Context &context, const TSyntaxCheckList &rows, const RowFields &middle,
                        const RowFields &after)
{
    bool anyFailed = false;
    for (const TSyntaxCheckData &row : rows) {
        anyFailed = anyFailed || !row.IsOK;
        // The text line joins the text fields with " — ". Since "ok" is JSON only, the text reads
        // FILE, the middle fields, then RESULT.
        DataNode node = DataNode::object().row(QStringLiteral(" \u2014 "));
        node.add(QStringLiteral("file"), QDir::toNativeSeparators(row.FileName));
        node.add(QStringLiteral("ok"), row.IsOK).jsonOnly();
        middle(node, row);
        node.add(QStringLiteral("result"), row.Result);
        // after defaults to an empty function, so it is tested before the call. middle has no
        // default and is called directly.
        if (after)
            after(node, row);
        // Each row is reported as soon as it is built; the exit code only records whether any row
        // failed.
        context.reportItem(node);
    }
    return anyFailed ? ExitProblems : ExitOk;
}

} // namespace cli
