// velnor-cli check: walks one activity and lists every file it needs, with
// whether it exists; JSON adds the statistics and the structure tree.

#include "clicommand.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/pathresolver.h"
#include "core/i18n/texttables.h"
#include "core/db/vndatabase.h"
#include "text/simisaparser.h"
#include "text/trmtreenonview.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

// Indexed by TElementType, so the order has to follow that enum; ElementTypeCount sizes the array.
const char *const kindNames[ElementTypeCount] = {
    "etActivity", "etService", "etConsist", "etTraffic", "etPath", "etSound",
    "etCab",      "etEng",     "etWag",     "etSd",      "etShape"};

QString kindName(TElementType type)
{
    // Expects a type below ElementTypeCount.
    return QLatin1String(kindNames[type]);
}

// "trainset,cab" -> the optional checks; services, consists and paths are
// always walked. False for an unknown name.
bool parseChecks(const QString &list, TCheckElementSet *set, QString *bad)
{
    *set = TCheckElementSet{ceServices, ceConsists, cePath};
    // Empty items are skipped, so "trainset,,cab" and a trailing comma are accepted; each name is
    // trimmed and lowered.
    const QStringList names = list.split(u',', Qt::SkipEmptyParts);
    for (const QString &raw : names) {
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
            // *bad gets the item as typed, untrimmed, for the error message; *set may already hold
            // the checks listed before it.
            return false;
        }
    }
    return true;
}

QJsonArray intArray(const std::array<int, 3> &a)
{
    return QJsonArray{a[0], a[1], a[2]};
}

QJsonValue elementFile(const TElementInfo *el)
{
    // A null element gives JSON null, so an absent player consist or service shows as null rather
    // than as an empty string.
    return el ? QJsonValue(el->FileName) : QJsonValue(QJsonValue::Null);
}

QJsonObject statJson(const TActStat &s)
{
    // The statistics are copied field by field with the struct's own names as keys; the player
    // consist and service are reduced to their file names.
    QJsonObject o;
    o.insert(QStringLiteral("aConsists"), intArray(s.aConsists));
    o.insert(QStringLiteral("aEngines"), intArray(s.aEngines));
    o.insert(QStringLiteral("aWagons"), intArray(s.aWagons));
    o.insert(QStringLiteral("PlayerLoco"), s.PlayerLoco);
    o.insert(QStringLiteral("StartTime"), s.StartTime);
    o.insert(QStringLiteral("Length"), s.Length);
    o.insert(QStringLiteral("PunktA"), s.PunktA);
    o.insert(QStringLiteral("PunktB"), s.PunktB);
    o.insert(QStringLiteral("Difficulty"), s.Difficulty);
    o.insert(QStringLiteral("Season"), s.Season);
    o.insert(QStringLiteral("Weather"), s.Weather);
    o.insert(QStringLiteral("ActDispName"), s.ActDispName);
    o.insert(QStringLiteral("Description"), s.Description);
    o.insert(QStringLiteral("Briefing"), s.Briefing);
    o.insert(QStringLiteral("StartSpeed"), s.StartSpeed);
    o.insert(QStringLiteral("SpeedEdi"), s.SpeedEdi);
    o.insert(QStringLiteral("HasLoco"), s.HasLoco);
    o.insert(QStringLiteral("RouteName"), s.RouteName);
    o.insert(QStringLiteral("RouteNameAPK"), s.RouteNameAPK);
    o.insert(QStringLiteral("RouteID"), s.RouteID);
    o.insert(QStringLiteral("TitName"), s.TitName);
    o.insert(QStringLiteral("TrafFile"), s.TrafFile);
    o.insert(QStringLiteral("PlayerConsist"), elementFile(s.PlayerConsist));
    o.insert(QStringLiteral("PlayerService"), elementFile(s.PlayerService));
    return o;
}

QJsonArray treeJson(const TrmTreeNonViewNode *first)
{
    QJsonArray nodes;
    // Follows siblings in order and recurses into each node's first child, so the JSON keeps the
    // tree's nesting.
    for (const TrmTreeNonViewNode *n = first; n; n = n->GetNextSibling()) {
        const auto *el = static_cast<const TElementInfo *>(n->Data());
        QJsonObject o;
        o.insert(QStringLiteral("text"), n->Text());
        // A node without element data gets null for kind and exists, and false for static.
        o.insert(QStringLiteral("kind"), el ? QJsonValue(kindName(el->ElType)) : QJsonValue());
        // A static consist has no file, so "exists" says nothing about it.
        o.insert(QStringLiteral("exists"),
                 el && !el->Static ? QJsonValue(el->Exists) : QJsonValue());
        o.insert(QStringLiteral("static"), el ? el->Static : false);
        o.insert(QStringLiteral("children"), treeJson(n->GetFirstChild()));
        nodes.append(o);
    }
    return nodes;
}

// The installation above a ROUTES folder that holds `activity`, or empty.
QString mstsOfActivity(const QString &activity)
{
    // Starts at the activity's folder and climbs; the first folder named ROUTES in any letter case
    // ends the search and its parent is returned, so /games/MSTS/ROUTES/r1/ACTIVITIES/a.act gives
    // /games/MSTS.
    QDir dir = QFileInfo(activity).absoluteDir();
    do {
        if (dir.dirName().compare(QLatin1String("ROUTES"), Qt::CaseInsensitive) == 0) {
            dir.cdUp();
            return dir.absolutePath();
        }
    } while (dir.cdUp());
    // Reaching the root without passing a ROUTES folder gives an empty string.
    return QString();
}

int runCheck(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Walks an activity and lists every file it needs, marking the missing ones.\n"
        "Exit code 1 when a file is missing or a header value is not a number."));
    cli::addCommonOptions(parser);
    parser.addOption({QStringLiteral("checks"),
                      QStringLiteral("Comma-separated optional checks: trainset, cab, sounds, "
                                     "shape, shapedef (default: the settings). Services, "
                                     "consists and paths are always checked."),
                      QStringLiteral("LIST")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON instead of text.")});
    parser.addPositionalArgument(QStringLiteral("ACTIVITY"),
                                 QStringLiteral("The activity file (.act)."));
    int code = cli::ExitOk;
    // Both helpers set code on failure; --help also ends here, with ExitOk.
    if (!cli::parseArgs(parser, args, &code) || !cli::initCommon(parser, &code))
        return code;
    QString given;
    if (!cli::singleArgument(parser, QStringLiteral("check"), QStringLiteral("activity file"), &given))
        return cli::ExitUsage;

    // The settings' check set is the default; --checks replaces it rather than adding to it, since
    // parseChecks starts from the three always-walked kinds.
    TCheckElementSet checks = AppConfig.AsCheckSet();
    if (parser.isSet(QStringLiteral("checks"))) {
        QString bad;
        if (!parseChecks(parser.value(QStringLiteral("checks")), &checks, &bad)) {
            cli::errLine(QStringLiteral("check: unknown check: ") + bad);
            return cli::ExitUsage;
        }
    }

    // Native separators become slashes before the lookup, and only a lookup that finds a file
    // passes; a folder is reported as no such file.
    const PathLookup found = lookupPath(QDir::fromNativeSeparators(given));
    if (found.kind != PathKind::File) {
        cli::errLine(given + QStringLiteral(": no such file"));
        return cli::ExitUsage;
    }
    const QString activity = QFileInfo(found.path).absoluteFilePath();
    QString text;
    QString readError;
    // The activity is read once up front so that an unreadable file becomes a usage error before
    // the walk.
    if (!ReadSIMISAFileText(activity, text, &readError)) {
        cli::errLine(given + QStringLiteral(": ") + readError);
        return cli::ExitUsage;
    }

    // The configured installation wins; the folders above the activity are only the fallback.
    QString msts = AppConfig.MSTSDir;
    if (msts.isEmpty())
        msts = mstsOfActivity(activity);
    if (msts.isEmpty()) {
        cli::errLine(QStringLiteral("check: no MSTS installation (use --msts DIR)"));
        return cli::ExitUsage;
    }


    TActWalker walker;
    walker.setMstsDir(msts);
    walker.setQuiet(AppConfig.errIgnore);
    walker.CheckSet = checks;
    std::unique_ptr<TVNDatabase> db;
    // A database that throws EDBError while opening is dropped, and the walk runs without display
    // names.
    try {
        db = std::make_unique<TVNDatabase>();
        db->ConnectDatabase();
    } catch (const EDBError &) {
        db.reset();
    }
    if (db) {
        TVNDatabase *raw = db.get();
        // The lambda holds the raw pointer; db lives until runCheck returns, after the walk. A
        // lookup that throws gives an empty name.
        walker.setDisplayNameLookup([raw](const QString &fileName) {
            try {
                return raw->GetTrainsetName(fileName, AppConfig.ActiveLanguage);
            } catch (const EDBError &) {
                return QString();
            }
        });
    }

    try {
        // Parse failures of the activity and of the files it references go to
        // stderr, one line each.
        const cli::ParseErrorsToStderr reporter;
        // The reporter lives only for the walk, so the routing ends before the results are
        // printed.
        walker.WalkFile(activity);
    } catch (const EConvertError &e) {
        cli::errLine(QStringLiteral("check: ") + e.message());
        return cli::ExitProblems;
    }

    const QList<TElementInfo *> &plain = walker.StructPlain();
    // An empty flat list is reported as unreadable instead of being printed as 0 files.
    if (plain.isEmpty()) {
        cli::errLine(given + QStringLiteral(": not an activity that can be read"));
        return cli::ExitProblems;
    }
    // Counted the same way as countWalkFiles: one for each element whose Exists is false.
    int missing = 0;
    for (const TElementInfo *el : plain)
        if (!el->Exists)
            ++missing;
    const QString summary = missing ? fmt(sActCtrlMissing, int(plain.size()), missing)
                                    : fmt(sActCtrlOK, int(plain.size()));

    if (parser.isSet(QStringLiteral("json"))) {
        QJsonObject root;
        root.insert(QStringLiteral("activity"), activity);
        root.insert(QStringLiteral("route"), walker.Stat().RouteName);
        root.insert(QStringLiteral("total"), int(plain.size()));
        root.insert(QStringLiteral("missing"), missing);
        QJsonArray elements;
        for (const TElementInfo *el : plain) {
            elements.append(QJsonObject{{QStringLiteral("kind"), kindName(el->ElType)},
                                        {QStringLiteral("name"), el->Name},
                                        {QStringLiteral("file"), el->FileName},
                                        {QStringLiteral("dir"), el->FileDir},
                                        {QStringLiteral("exists"), el->Exists}});
        }
        root.insert(QStringLiteral("elements"), elements);
        root.insert(QStringLiteral("stat"), statJson(walker.Stat()));
        // The tree starts from the walker's first top-level node and takes in its siblings.
        root.insert(QStringLiteral("tree"), treeJson(walker.StructTree()->Items()->GetFirstNode()));
        cli::out(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
    } else {
        for (const TElementInfo *el : plain) {
            // Each text line holds a 9-character status column, the kind padded to 11 and a space,
            // then the file name, e.g. MISSING, then etWag, then the wagon's file.
            cli::outLine((el->Exists ? QStringLiteral("ok       ") : QStringLiteral("MISSING  ")) +
                         kindName(el->ElType).leftJustified(11) + u' ' + el->FileName);
        }
        cli::outLine(summary);
    }
    // Any missing file gives ExitProblems, in JSON and text mode alike.
    return missing ? cli::ExitProblems : cli::ExitOk;
}

} // namespace

// Registers the command under the name check during static initialization.
VELNOR_CLI_COMMAND("check", "Walk an activity and list the files it needs", runCheck);
