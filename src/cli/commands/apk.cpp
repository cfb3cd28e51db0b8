// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli apk info [--json] PKG
// velnor-cli apk install [--into DIR] [--dry-run] [--yes] [--json] PKG
// velnor-cli apk create [--json] -o OUT.apk ACTIVITY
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
#include "packages/apkreader.h"
#include "packages/apkwriter.h"
#include "packages/packageinstaller.h"
#include "packages/packagemaker.h"
#include "text/crc32.h"

#include <QFileInfo>

namespace cli {

namespace {

const QString Into = QStringLiteral("into");
const QString DryRun = QStringLiteral("dry-run");
const QString Output = QStringLiteral("o");

void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addOption({Into, sCliApkOptInto, QStringLiteral("DIR")});
    parser.addOption({DryRun, sCliApkOptDryRun});
    parser.addOption(
        {{Output, QStringLiteral("output")}, sCliApkOptOutput, QStringLiteral("OUT.apk")});
    parser.addPositionalArgument(QStringLiteral("action"), sCliApkArgAction);
    parser.addPositionalArgument(QStringLiteral("file"), sCliApkArgFile);
}

QString crcText(quint32 crc)
{
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0'));
}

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
    for (const TAPKElem &e : std::as_const(package.Files)) {
        DataNode &row = entries.append(DataNode::object());
        row.add(QStringLiteral("FileRelName"), e.FileRelName);
        row.add(QStringLiteral("FileSize"), int(e.FileSize));
        row.add(QStringLiteral("crc32"), crcText(CRC32OfBytes(e.FileData)));
        row.add(QStringLiteral("refused"), e.FileRefused);
        row.textFields({QString::number(e.FileSize), e.FileRelName});
        if (e.FileRefused) {
            ++refused;
            if (!json)
                warnings << fmt(sCliApkRefused, e.FileRelName);
        }
    }
    if (refused > 0)
        warnings << fmt(sAPKRefusedEntries, refused);
    DataNode &warningList = report.add(QStringLiteral("warnings"), DataNode::list()).jsonOnly();
    for (const QString &w : std::as_const(warnings))
        warningList.append(w);
    if (!json) {
        for (const QString &w : std::as_const(warnings))
            errLine(w);
    }
    context.report(report);
    return refused > 0 ? ExitProblems : ExitOk;
}

int install(Context &context, const QString &file)
{
    const QCommandLineParser &parser = context.parser;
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
    if (!installer.open(QFileInfo(file).absoluteFilePath()))
        return installer.lastRead.status == APKReadStatus::Unreadable ? ExitUsage : ExitProblems;
    installer.warnSerialMismatch();

    const QList<TAPKElem> &files = installer.PackageData.Files;
    // Exists / differs describe the folder before installing.
    QList<std::pair<bool, bool>> before;
    for (const TAPKElem &e : files)
        before.append({e.FileExists, e.FileDiff});

    TAPKInstallResult result;
    if (!parser.isSet(DryRun))
        result = installer.install();
    const bool dryRun = parser.isSet(DryRun);

    DataNode report = DataNode::object().lines();
    report.add(QStringLiteral("working"), installer.workingFolder).label(QStringLiteral("working"));
    report.add(QStringLiteral("routeDir"), installer.routeDirShort)
        .label(QStringLiteral("routeDir"));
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
        const bool installed = eligibleEntry && !dryRun && eligible++ < result.written;
        allInstalled = allInstalled && (installed || (dryRun && eligibleEntry));
        const bool exists = before.at(i).first;
        const bool differs = exists && before.at(i).second;
        DataNode &row = entries.append(DataNode::object());
        row.add(QStringLiteral("FileRelName"), e.FileRelName);
        row.add(QStringLiteral("exists"), exists);
        row.add(QStringLiteral("differs"), differs);
        row.add(QStringLiteral("refused"), e.FileRefused);
        row.add(QStringLiteral("installed"), installed);
        const QString action = e.FileRefused             ? QStringLiteral("refused")
                               : installed               ? QStringLiteral("installed")
                               : dryRun && eligibleEntry ? QStringLiteral("would-install")
                                                         : QStringLiteral("not-installed");
        row.add(QStringLiteral("action"), action);
        const QString presence = !exists   ? QStringLiteral("missing")
                                 : differs ? QStringLiteral("differs")
                                           : QStringLiteral("same");
        row.textFields({action, presence, e.FileRelName});
    }
    context.report(report);
    return allInstalled ? ExitOk : ExitProblems;
}

int create(Context &context, const QString &activityArg)
{
    const QString out = context.parser.value(Output);
    if (out.isEmpty())
        return context.fail(ExitUsage, sCliApkNeedOutput);
    TActWalker walker;
    int exitCode = ExitOk;
    if (walkActivityArgument(context, activityArg, walker, &exitCode, {}, true).isEmpty())
        return exitCode;

    TActivityPackage package;
    const TAPKMakeResult made = BuildActivityPackage(walker.mstsDir(), walker.Stat().RouteName,
                                                     walker.Stat(), walker.StructPlain(), &package);
    if (!made.ok()) {
        errLine(made.messageText());
        return made.status == APKMakeStatus::Unreadable ? ExitUsage : ExitProblems;
    }
    const QString target = QFileInfo(out).absoluteFilePath();
    QString error;
    if (!SaveActivityPackage(package, target, &error)) {
        errLine(fmt(sSIMISACannotOpen, target, error));
        return ExitUsage;
    }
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

} // namespace

const QString &Usage = sCliApkArity;

static int run(Context &context)
{
    const QString action = context.argument(0);
    if (action != QLatin1String("info") && action != QLatin1String("install") &&
        action != QLatin1String("create"))
        return context.usage(Usage);
    if (action != QLatin1String("create") && context.parser.isSet(Output))
        return context.fail(ExitUsage, sCliApkOutputOnlyCreate);
    context.setAction(action);
    if (action == QLatin1String("create"))
        return create(context, context.argument(1));
    if (action == QLatin1String("info")) {
        if (context.parser.isSet(Into) || context.parser.isSet(DryRun))
            return context.fail(ExitUsage, sCliApkInstallOnly);
        return info(context, context.argument(1));
    }
    return install(context, context.argument(1));
}

const Command apkCommand = Command(QStringLiteral("apk"), {2, 2, &Usage}, declare, run);

} // namespace cli
