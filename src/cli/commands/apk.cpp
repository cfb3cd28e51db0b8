// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli apk info [--json] PKG
// velnor-cli apk install [--into DIR] [--dry-run] [--yes] [--json] PKG
// velnor-cli apk create [--json] -o OUT.apk ACTIVITY
// velnor-cli apk history [--json]
// velnor-cli apk undo [--force] [--yes] [--json] ID
//
// An activity package's route data and entries, and installing it into an
// installation or a folder the way the installer window does. Formats and
// exit codes: README.md, "velnor-cli apk".

#include "cli/commands/commands.h"

#include "cli/commands/activityarg.h"
#include "cli/datanode.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "packages/apkreader.h"
#include "packages/apkwriter.h"
#include "packages/installjournal.h"
#include "packages/packageinstaller.h"
#include "packages/packagemaker.h"
#include "text/crc32.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

// Option names shared by declare and the actions, so isSet and value always ask for the names that
// were registered.
const QString Into = QStringLiteral("into");
const QString DryRun = QStringLiteral("dry-run");
const QString Output = QStringLiteral("o");
const QString Force = QStringLiteral("force");

// Every option is declared for every action; run rejects the ones that do not fit the chosen
// action.
void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addOption({Into, sCliApkOptInto, QStringLiteral("DIR")});
    parser.addOption({DryRun, sCliApkOptDryRun});
    parser.addOption({Force, sCliApkOptForce});
    parser.addOption(
        {{Output, QStringLiteral("output")}, sCliApkOptOutput, QStringLiteral("OUT.apk")});
    parser.addPositionalArgument(QStringLiteral("action"), sCliApkArgAction);
    parser.addPositionalArgument(QStringLiteral("file"), sCliApkArgFile);
}

// Eight lowercase hex digits, zero-padded: 0x1A2B gives "00001a2b".
QString crcText(quint32 crc)
{
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0'));
}

// Exits ExitUsage when the package cannot be opened, ExitProblems when it is damaged or any entry
// is refused, else ExitOk; a short entry count only warns.
int info(Context &context, const QString &file)
{
    const bool json = context.json();
    TActivityPackage package;
    const TAPKReadResult read = LoadActivityPackage(file, &package);
    if (read.status == APKReadStatus::Unreadable) {
        errLine(fmt(sSIMISACannotOpen, file, read.errorText));
        return ExitUsage;
    }
    if (!read.ok()) {
        errLine(sAPKCorrupted);
        return ExitProblems;
    }
    QStringList warnings;
    // Fewer entries read than declared is a warning with both counts, not a failure.
    if (read.shortOfEntries())
        warnings << fmt(sAPKFileCount, int(read.declared), int(read.read));

    // Text: "key<TAB>value" per route field, then "FileSize<TAB>FileRelName" per entry.
    DataNode report = DataNode::object().lines();
    report.add(QStringLiteral("file"), QFileInfo(file).absoluteFilePath()).jsonOnly();
    report.add(QStringLiteral("RouteName"), package.RouteName).label(QStringLiteral("RouteName"));
    report.add(QStringLiteral("RouteDir"), package.RouteDir).label(QStringLiteral("RouteDir"));
    report.add(QStringLiteral("RouteID"), package.RouteID).label(QStringLiteral("RouteID"));
    report.add(QStringLiteral("RouteTrackSerial"), int(package.RouteTrackSerial))
        .label(QStringLiteral("RouteTrackSerial"));
    report.add(QStringLiteral("declared"), int(read.declared)).jsonOnly();
    DataNode &entries = report.add(QStringLiteral("entries"), DataNode::list().lines());
    int refused = 0;
    // Each row holds the name, the size, the CRC-32 of the entry's data and the refused flag; the
    // text form prints the size, then the name.
    for (const TAPKElem &e : std::as_const(package.Files)) {
        DataNode &row = entries.append(DataNode::object());
        row.add(QStringLiteral("FileRelName"), e.FileRelName);
        row.add(QStringLiteral("FileSize"), int(e.FileSize));
        row.add(QStringLiteral("crc32"), crcText(CRC32OfBytes(e.FileData)));
        row.add(QStringLiteral("refused"), e.FileRefused);
        row.textFields({QString::number(e.FileSize), e.FileRelName});
        if (e.FileRefused) {
            ++refused;
            // Per-entry refusal warnings are text-only; the summary count below goes into both
            // forms.
            if (!json)
                warnings << fmt(sCliApkRefused, e.FileRelName);
        }
    }
    if (refused > 0)
        warnings << fmt(sAPKRefusedEntries, refused);
    DataNode &warningList = report.add(QStringLiteral("warnings"), DataNode::list()).jsonOnly();
    for (const QString &w : std::as_const(warnings))
        warningList.append(w);
    // Text warnings go to stderr before the report itself is printed.
    if (!json) {
        for (const QString &w : std::as_const(warnings))
            errLine(w);
    }
    context.report(report);
    return refused > 0 ? ExitProblems : ExitOk;
}

// Opens the package against the working folder, installs it unless --dry-run is given, and reports
// per entry; ExitOk only when every entry was installed or, in a dry run, would be.
int install(Context &context, const QString &file)
{
    const QCommandLineParser &parser = context.parser;
    // --into is made absolute; without it the configured installation is used.
    const QString working =
        parser.isSet(Into) ? QFileInfo(parser.value(Into)).absoluteFilePath() : AppConfig.MSTSDir;
    if (working.isEmpty())
        return context.noInstallation(QStringLiteral("--into DIR or --msts DIR"));
    if (!dirExists(working))
        return context.fail(ExitUsage, fmt(sCliNoSuchFolder, working));

    // Messages of the open (damaged package, missing entries, refused names,
    // the serial) go to stderr through the prompter.
    PackageInstaller installer;
    installer.workingFolder = resolvePath(working);
    // An unreadable package is a usage error and a damaged one is a problem; their messages are
    // already shown.
    if (!installer.open(QFileInfo(file).absoluteFilePath()))
        return installer.lastRead.status == APKReadStatus::Unreadable ? ExitUsage : ExitProblems;
    installer.warnSerialMismatch();

    // files refers into the installer, which therefore must outlive every use below.
    const QList<TAPKElem> &files = installer.PackageData.Files;
    // Exists / differs describe the folder before installing.
    QList<std::pair<bool, bool>> before;
    // Copied in the order of files, so entry i pairs with before.at(i).
    for (const TAPKElem &e : files)
        before.append({e.FileExists, e.FileDiff});

    TAPKInstallResult result;
    // In a dry run result stays default-constructed.
    if (!parser.isSet(DryRun))
        result = installer.install();
    const bool dryRun = parser.isSet(DryRun);

    DataNode report = DataNode::object().lines();
    report.add(QStringLiteral("working"), installer.workingFolder).label(QStringLiteral("working"));
    report.add(QStringLiteral("routeDir"), installer.routeDirShort)
        .label(QStringLiteral("routeDir"));
    // tdbSerial is null when routeExists is false.
    report
        .add(QStringLiteral("tdbSerial"),
             installer.routeExists ? DataNode(int(installer.tdbVer)) : DataNode())
        .label(QStringLiteral("tdbSerial"));
    report.add(QStringLiteral("serialMismatch"), installer.serialMismatch()).jsonOnly();
    DataNode &entries = report.add(QStringLiteral("entries"), DataNode::list().lines());
    int eligible = 0;
    bool allInstalled = true;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const TAPKElem &e = files.at(i);
        // Files are written in order up to the first failure; a dry run
        // writes none.
        const bool eligibleEntry = !e.FileRefused && !result.declined;
        // eligible counts only the eligible entries of a real run, thanks to short-circuiting, so
        // the n-th of them is installed when n < written. With entries ok, refused, ok, ok and
        // written 2, the first two ok entries are installed and the last is not.
        const bool installed = eligibleEntry && !dryRun && eligible++ < result.written;
        // A refused entry, a declined install or an unwritten entry makes the exit ExitProblems;
        // in a dry run every eligible entry counts as done.
        allInstalled = allInstalled && (installed || (dryRun && eligibleEntry));
        const bool exists = before.at(i).first;
        const bool differs = exists && before.at(i).second;
        DataNode &row = entries.append(DataNode::object());
        row.add(QStringLiteral("FileRelName"), e.FileRelName);
        row.add(QStringLiteral("exists"), exists);
        row.add(QStringLiteral("differs"), differs);
        row.add(QStringLiteral("refused"), e.FileRefused);
        row.add(QStringLiteral("installed"), installed);
        // Refusal outranks everything, then an actual write, then a dry-run intent.
        const QString action = e.FileRefused             ? QStringLiteral("refused")
                               : installed               ? QStringLiteral("installed")
                               : dryRun && eligibleEntry ? QStringLiteral("would-install")
                                                         : QStringLiteral("not-installed");
        row.add(QStringLiteral("action"), action);
        // differs is only true for an existing file, so presence is one of three exclusive states.
        const QString presence = !exists   ? QStringLiteral("missing")
                                 : differs ? QStringLiteral("differs")
                                           : QStringLiteral("same");
        row.textFields({action, presence, e.FileRelName});
    }
    context.report(report);
    return allInstalled ? ExitOk : ExitProblems;
}

// Walks the activity, which must belong to the installation, builds a package from its route and
// structure, saves it to -o and reports it.
int create(Context &context, const QString &activityArg)
{
    const QString out = context.parser.value(Output);
    if (out.isEmpty())
        return context.fail(ExitUsage, sCliApkNeedOutput);
    TActWalker walker;
    int exitCode = ExitOk;
    // walkActivityArgument has already printed why and set exitCode.
    if (walkActivityArgument(context, activityArg, walker, &exitCode, {}, true).isEmpty())
        return exitCode;

    TActivityPackage package;
    const TAPKMakeResult made = BuildActivityPackage(walker.mstsDir(), walker.Stat().RouteName,
                                                     walker.Stat(), walker.StructPlain(), &package);
    if (!made.ok()) {
        errLine(made.messageText());
        // An unreadable source is a usage error; any other build failure is a problem.
        return made.status == APKMakeStatus::Unreadable ? ExitUsage : ExitProblems;
    }
    const QString target = QFileInfo(out).absoluteFilePath();
    QString error;
    if (!SaveActivityPackage(package, target, &error)) {
        errLine(fmt(sSIMISACannotOpen, target, error));
        return ExitUsage;
    }
    // In JSON the saved file is read back through info, so the output and exit code match "apk
    // info" on it.
    if (context.json())
        return info(context, target);
    // Text: the file written and "FileSize<TAB>FileRelName" per entry.
    DataNode report = DataNode::object().lines();
    report.add(QStringLiteral("file"), target).label(QStringLiteral("file"));
    DataNode &entries = report.add(QStringLiteral("entries"), DataNode::list().lines());
    for (const TAPKElem &e : std::as_const(package.Files))
        entries.append(DataNode::object()).textFields({QString::number(e.FileSize), e.FileRelName});
    context.report(report);
    return ExitOk;
}

// Text: "id<TAB>time<TAB>state<TAB>replaced<TAB>created<TAB>package<TAB>working"
// per install, the newest first.
int history(Context &context)
{
    DataNode report = DataNode::list().lines();
    // Reads the records kept in the configured journal folder.
    const QList<TInstallRecord> records = installjournal::history(AppConfig.InstallJournalDir());
    for (const TInstallRecord &r : records) {
        // Times print as ISO 8601.
        const QString time = r.time.toString(Qt::ISODate);
        const QString state = journalStateName(r.state);
        const QString package = QDir::toNativeSeparators(r.package);
        const QString working = QDir::toNativeSeparators(r.working);
        DataNode &row = report.append(DataNode::object());
        row.add(QStringLiteral("id"), r.id);
        row.add(QStringLiteral("time"), time);
        row.add(QStringLiteral("package"), package);
        row.add(QStringLiteral("working"), working);
        row.add(QStringLiteral("replaced"), r.replacedCount());
        row.add(QStringLiteral("created"), r.createdCount());
        row.add(QStringLiteral("state"), state);
        // The text order puts state before the counts, unlike the JSON key order.
        row.textFields({r.id, time, state, QString::number(r.replacedCount()),
                        QString::number(r.createdCount()), package, working});
    }
    context.report(report);
    return ExitOk;
}

// Text: "action<TAB>file" per file undo acted on or kept.
int undo(Context &context, const QString &id)
{
    // An unknown id exits ExitUsage with nothing undone.
    std::optional<TInstallRecord> record = installjournal::find(AppConfig.InstallJournalDir(), id);
    if (!record)
        return context.fail(ExitUsage, fmt(sUndoNoInstall, id));
    TUndoResult result;
    // An already undone install only prints a message; result keeps its default value.
    if (record->state == JournalState::Undone) {
        errLine(sUndoAlready);
    } else {
        // Declining the question exits ExitProblems with no report.
        if (!prompter()->askYesNo(fmt(sUndoAsk, QDir::toNativeSeparators(record->package),
                                      record->replacedCount(), record->createdCount())))
            return ExitProblems;
        result = undoInstall(*record, context.parser.isSet(Force));
    }
    DataNode report = DataNode::list().lines();
    for (const TUndoFile &f : std::as_const(result.files)) {
        const QString file = QDir::toNativeSeparators(f.file);
        const QString action = undoActionName(f.action);
        DataNode &row = report.append(DataNode::object());
        row.add(QStringLiteral("file"), file);
        row.add(QStringLiteral("action"), action);
        row.textFields({action, file});
        // Failed files are also explained on stderr with their error text.
        if (f.action == TUndoFile::Failed)
            errLine(file + QStringLiteral(": ") + f.errorText);
    }
    context.report(report);
    return result.ok() ? ExitOk : ExitProblems;
}

} // namespace

// The arity message, shared by Command and every context.usage call below.
const QString &Usage = sCliApkArity;

// Checks the action and options before dispatch: an unknown action, a wrong argument count, -o
// outside create and --force outside undo are rejected in that order.
static int run(Context &context)
{
    const QString action = context.argument(0);
    const bool journalAction =
        action == QLatin1String("history") || action == QLatin1String("undo");
    if (action != QLatin1String("info") && action != QLatin1String("install") &&
        action != QLatin1String("create") && !journalAction)
        return context.usage(Usage);
    // history takes no second argument; every other action takes one.
    if ((action == QLatin1String("history")) != (context.arguments().size() == 1))
        return context.usage(Usage);
    // -o is a usage error with its own message, unlike --force below, which prints the usage text.
    if (action != QLatin1String("create") && context.parser.isSet(Output))
        return context.fail(ExitUsage, sCliApkOutputOnlyCreate);
    if (action != QLatin1String("undo") && context.parser.isSet(Force))
        return context.usage(Usage);
    context.setAction(action);
    if (action == QLatin1String("create"))
        return create(context, context.argument(1));
    // create has already returned, so --into and --dry-run are not checked for it.
    if (action == QLatin1String("info") || journalAction) {
        if (context.parser.isSet(Into) || context.parser.isSet(DryRun))
            return context.fail(ExitUsage, sCliApkInstallOnly);
        if (action == QLatin1String("history"))
            return history(context);
        if (action == QLatin1String("undo"))
            return undo(context, context.argument(1));
        return info(context, context.argument(1));
    }
    return install(context, context.argument(1));
}

// The bounds 1 and 2 match run, where history takes one positional argument and every other action
// takes two.
const Command apkCommand = Command(QStringLiteral("apk"), {1, 2, &Usage}, declare, run);

} // namespace cli
