// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli check: walks one activity and lists every file it needs, with
// whether it exists; JSON adds the statistics and the structure tree.

#include "cli/commands/activityarg.h"
#include "cli/commands/commands.h"
#include "cli/commands/loadtree.h"

#include "cli/datanode.h"

#include "activity/walk/actwalker.h"
#include "activity/walk/walkfilecount.h"
#include "core/config/appconfigurator.h"
#include "core/db/trainsetnamelookup.h"
#include "core/db/vndatabase.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/pathresolver.h"
#include "operations/checks/installationcheck.h"
#include "text/simisaparser.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace cli {

namespace {

// Indexed by TElementType, so the order must follow that enum's values, one name per value up to
// ElementTypeCount.
const char *const kindNames[ElementTypeCount] = {
    "etActivity", "etService", "etConsist", "etTraffic", "etPath", "etSound",
    "etCab",      "etEng",     "etWag",     "etSd",      "etShape"};

// type must be below ElementTypeCount, since it indexes kindNames directly.
QString kindName(TElementType type)
{
    return QLatin1String(kindNames[type]);
}

// "trainset,cab" -> the optional checks; services, consists and paths are
// always walked. False for an unknown name.
bool parseChecks(const QString &list, TCheckElementSet *set, QString *bad)
{
    *set = TCheckElementSet{ceServices, ceConsists, cePath};
    // SkipEmptyParts lets "cab,,shape" and a trailing comma through.
    const QStringList names = list.split(u',', Qt::SkipEmptyParts);
    for (const QString &raw : names) {
        // Entries are trimmed and lowercased, so " Cab" and "SHAPE" are accepted.
        const QString name = raw.trimmed().toLower();
        if (name == QLatin1String("trainset"))
            set->insert(ceTrainset);
        else if (name == QLatin1String("cab"))
            set->insert(ceCab);
        else if (name == QLatin1String("sounds"))
            set->insert(ceSounds);
        else if (name == QLatin1String("shape"))
            set->insert(ceShape);
        else if (name == QLatin1String("shapedef"))
            set->insert(ceShapeDef);
        else if (name == QLatin1String("services") || name == QLatin1String("consists") ||
                 name == QLatin1String("paths"))
            continue;
        else {
            *bad = raw;
            // The untrimmed entry is reported. The set may already hold the entries before it, but
            // the caller stops on false.
            return false;
        }
    }
    return true;
}

DataNode elementFile(const TElementInfo *el)
{
    // A missing element becomes null in JSON.
    return el ? DataNode(el->FileName) : DataNode();
}

// The consists, engines and wagons of the activity, three counts each.
void addCounts(DataNode &o, const TActStat &s)
{
    o.add(QStringLiteral("aConsists"), DataNode::numbers(s.aConsists));
    o.add(QStringLiteral("aEngines"), DataNode::numbers(s.aEngines));
    o.add(QStringLiteral("aWagons"), DataNode::numbers(s.aWagons));
}

// The walker's activity statistics as one JSON object, keyed by the field names. PlayerConsist and
// PlayerService are reduced to their file names, or null.
DataNode statData(const TActStat &s)
{
    DataNode o = DataNode::object();
    addCounts(o, s);
    o.add(QStringLiteral("PlayerLoco"), s.PlayerLoco);
    o.add(QStringLiteral("StartTime"), s.StartTime);
    o.add(QStringLiteral("Length"), s.Length);
    o.add(QStringLiteral("PunktA"), s.PunktA);
    o.add(QStringLiteral("PunktB"), s.PunktB);
    o.add(QStringLiteral("Difficulty"), s.Difficulty);
    o.add(QStringLiteral("Season"), s.Season);
    o.add(QStringLiteral("Weather"), s.Weather);
    o.add(QStringLiteral("ActDispName"), s.ActDispName);
    o.add(QStringLiteral("Description"), s.Description);
    o.add(QStringLiteral("Briefing"), s.Briefing);
    o.add(QStringLiteral("StartSpeed"), s.StartSpeed);
    o.add(QStringLiteral("SpeedEdi"), s.SpeedEdi);
    o.add(QStringLiteral("HasLoco"), s.HasLoco);
    o.add(QStringLiteral("RouteName"), s.RouteName);
    o.add(QStringLiteral("RouteNameAPK"), s.RouteNameAPK);
    o.add(QStringLiteral("RouteID"), s.RouteID);
    o.add(QStringLiteral("TitName"), s.TitName);
    o.add(QStringLiteral("TrafFile"), s.TrafFile);
    o.add(QStringLiteral("PlayerConsist"), elementFile(s.PlayerConsist));
    o.add(QStringLiteral("PlayerService"), elementFile(s.PlayerService));
    return o;
}

// Walks one sibling chain and recurses into each node's first child, so the whole tree below first
// comes out as nested lists.
DataNode treeData(const TrmTreeNonViewNode *first)
{
    DataNode nodes = DataNode::list();
    for (const TrmTreeNonViewNode *n = first; n; n = n->GetNextSibling()) {
        // A node may carry no element. Its kind and exists are then null, and static is false.
        const auto *el = static_cast<const TElementInfo *>(n->Data());
        DataNode &o = nodes.append(DataNode::object());
        o.add(QStringLiteral("text"), n->Text());
        o.add(QStringLiteral("kind"), el ? DataNode(kindName(el->ElType)) : DataNode());
        // A static consist has no file, so "exists" says nothing about it.
        o.add(QStringLiteral("exists"), el && !el->Static ? DataNode(el->Exists) : DataNode());
        o.add(QStringLiteral("static"), el ? el->Static : false);
        o.add(QStringLiteral("children"), treeData(n->GetFirstChild()));
    }
    return nodes;
}

// Registers --checks LIST, --all, --problems and --json, and the activity as the only positional
// argument.
void declare(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("checks"), sCliCheckOptChecks, QStringLiteral("LIST")});
    parser.addOption({QStringLiteral("all"), sCliCheckOptAll});
    parser.addOption({QStringLiteral("problems"), sCliCheckOptProblems});
    addJsonOption(parser);
    parser.addPositionalArgument(QStringLiteral("ACTIVITY"), sCliArgActivity);
}

// check --all: every activity of the installation, its missing files.
// problemsOnly: activities without missing files or errors are not reported.
int runAll(Context &context, const TCheckElementSet &checks, bool problemsOnly)
{
    const QString msts = AppConfig.MSTSDir;
    // The configured installation must exist as a folder, not just be set.
    if (msts.isEmpty() || lookupPath(msts).kind != PathKind::Folder)
        return context.noInstallation();
    // Set for every failed activity, also the ones --problems hides, so the exit code covers the
    // whole installation.
    bool anyFailed = false;
    TInstallationCheckOptions options;
    options.checks = checks;
    // Text: "ACTIVITY: SUMMARY" (or ": ERROR"), then a line per missing file
    // as check prints it.
    options.onActivity = [&](const TActivityCheckResult &act) {
        anyFailed = anyFailed || act.failed();
        if (problemsOnly && !act.failed())
            return;
        // Each activity is one item: a text-only head row joined by ": ", then the missing files
        // one per line.
        DataNode item = DataNode::object().lines();
        DataNode &head =
            item.add(QStringLiteral("head"), DataNode::object().row(QStringLiteral(": ")))
                .textOnly();
        head.add(QStringLiteral("activity"), act.activity);
        // The summary comes from the activity's total and missing count, and an error message
        // replaces it.
        head.add(QStringLiteral("summary"),
                 act.error.isEmpty() ? WalkFileCount{act.total, int(act.missing.size())}.summary()
                                     : act.error);
        // JSON repeats activity, route and total as plain fields, because the head row exists only
        // in text.
        item.add(QStringLiteral("activity"), act.activity).jsonOnly();
        item.add(QStringLiteral("route"), act.route).jsonOnly();
        item.add(QStringLiteral("total"), act.total).jsonOnly();
        DataNode &missing = item.add(QStringLiteral("missing"), DataNode::list().lines());
        for (const TActivityCheckResult::Missing &m : act.missing) {
            DataNode &e = missing.append(DataNode::object().row(QStringLiteral(" ")));
            e.add(QStringLiteral("status"), QStringLiteral("  MISSING")).width(10).textOnly();
            e.add(QStringLiteral("kind"), kindName(m.kind)).width(11);
            e.add(QStringLiteral("file"), m.file);
        }
        // null in JSON when the activity was checked without error.
        item.add(QStringLiteral("error"), act.error.isEmpty() ? DataNode() : DataNode(act.error))
            .jsonOnly();
        context.reportItem(item);
    };
    // The callback above is given each activity's result and reports it at once, so output appears
    // while the check runs.
    CheckInstallation(msts, options);
    return anyFailed ? ExitProblems : ExitOk;
}

} // namespace

static int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    // The configured set of checks is the default.
    TCheckElementSet checks = AppConfig.AsCheckSet();
    // --checks replaces the configured set rather than adding to it, since parseChecks starts
    // again from services, consists and paths.
    if (parser.isSet(QStringLiteral("checks"))) {
        QString bad;
        if (!parseChecks(parser.value(QStringLiteral("checks")), &checks, &bad))
            return context.fail(ExitUsage, fmt(sCliUnknownCheck, bad));
    }
    // --problems only filters the --all listing, so alone it is a usage error.
    if (parser.isSet(QStringLiteral("problems")) && !parser.isSet(QStringLiteral("all")))
        return context.usage(sCliCheckProblemsNeedsAll);
    if (parser.isSet(QStringLiteral("all")))
        return runAll(context, checks, parser.isSet(QStringLiteral("problems")));
    const QString given = context.argument(0);

    // Native separators are turned into '/' before the path is looked up, so a Windows path like
    // "a\\b.act" is found.
    const PathLookup found = lookupPath(QDir::fromNativeSeparators(given));
    if (found.kind != PathKind::File) {
        errLine(notAFile(given, found.kind));
        return ExitUsage;
    }
    const QString activity = QFileInfo(found.path).absoluteFilePath();
    QString text;
    QString readError;
    // Reading the file first turns an unreadable or unparsable activity into a usage error with
    // the reader's message, before any walk starts.
    if (!ReadSIMISAFileText(activity, text, &readError)) {
        errLine(given + QStringLiteral(": ") + readError);
        return ExitUsage;
    }

    // On an empty result ExitUsage is returned with nothing printed here.
    const QString msts = installationOfActivity(context, activity);
    if (msts.isEmpty())
        return ExitUsage;
    // Paths relative to the installation mean nothing for another file.
    if (!activityOfInstallation(activity, msts))
        return ExitUsage;

    TActWalker walker;
    walker.setMstsDir(msts);
    // The walker's quiet flag follows the errIgnore setting.
    walker.setQuiet(AppConfig.errIgnore);
    walker.CheckSet = checks;
    // The database is optional. If constructing or connecting it throws EDBError, the walk goes on
    // without the display-name lookup.
    std::unique_ptr<TVNDatabase> db;
    try {
        db = std::make_unique<TVNDatabase>();
        db->ConnectDatabase();
    } catch (const EDBError &) {
        db.reset();
    }
    if (db)
        walker.setDisplayNameLookup(trainsetNameLookup(db.get()));

    {
        // Parse failures of the activity and of the files it references go to
        // stderr, one line each.
        const ParseErrorsToStderr reporter;
        walker.WalkFile(activity);
    }

    const QList<TElementInfo *> &plain = walker.StructPlain();
    // A walk that yields no elements means the file was not an activity.
    if (plain.isEmpty()) {
        errLine(fmt(sCliNotActivity, given));
        return ExitProblems;
    }
    const WalkFileCount count = countWalkFiles(plain);

    // Text: a line per file, "ok" or "MISSING" padded to 9, the kind padded to
    // 11, a blank and the path; then the summary line.
    DataNode report = DataNode::object().lines();
    // JSON carries activity, route and both counts as fields. Text shows only the element lines
    // and the summary.
    report.add(QStringLiteral("activity"), activity).jsonOnly();
    report.add(QStringLiteral("route"), walker.Stat().RouteName).jsonOnly();
    report.add(QStringLiteral("total"), count.total).jsonOnly();
    report.add(QStringLiteral("missing"), count.missing).jsonOnly();
    DataNode &elements = report.add(QStringLiteral("elements"), DataNode::list().lines());
    for (const TElementInfo *el : plain) {
        DataNode &e = elements.append(DataNode::object().row(QStringLiteral(" ")));
        e.add(QStringLiteral("status"),
              el->Exists ? QStringLiteral("ok") : QStringLiteral("MISSING"))
            .width(8)
            .textOnly();
        e.add(QStringLiteral("kind"), kindName(el->ElType)).width(11);
        e.add(QStringLiteral("name"), el->Name).jsonOnly();
        e.add(QStringLiteral("file"), el->FileName);
        e.add(QStringLiteral("dir"), el->FileDir).jsonOnly();
        e.add(QStringLiteral("exists"), el->Exists).jsonOnly();
    }
    report.add(QStringLiteral("stat"), statData(walker.Stat())).jsonOnly();
    // The structure tree starts at the first top-level node of the walker's tree.
    report.add(QStringLiteral("tree"), treeData(walker.StructTree()->Items()->GetFirstNode()))
        .jsonOnly();
    report.add(QStringLiteral("summary"), count.summary()).textOnly();
    context.report(report);
    // Any missing file makes the exit code ExitProblems. Files marked static still come from
    // countWalkFiles.
    return count.missing ? ExitProblems : ExitOk;
}

// With --all the command takes no activity argument.
const Command checkCommand =
    Command(QStringLiteral("check"), {1, 1, &sCliArityOneActivity}, declare, run)
        .withMode(QStringLiteral("all"), {0, 0, &sCliCheckModeArity});

} // namespace cli
