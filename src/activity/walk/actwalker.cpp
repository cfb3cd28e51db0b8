// SPDX-License-Identifier: GPL-3.0-or-later
#include "actwalker.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/msts/mstsvalues.h"
#include "core/i18n/texttables.h"
#include "core/platform/comparers.h"
#include "core/platform/pathresolver.h"
#include "text/simisaparser.h"
#include "text/trmtreenonview.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Walks one activity file and builds the structure tree the user sees: the activity, its traffic
// file, the player and traffic services with their paths and consists, the static consists, and
// every engine or wagon with its sounds, cab, shape and shape definition. WalkFile fixes the
// order: locateFolders sets the route's folders, walkActivity and readHeader fill the statistics,
// addServiceFiles resolves the service files, then the static consists and services are walked
// down to rolling stock. Each referenced file goes through resolve(), which locates it without
// regard to case, parses it when asked, and records it once in FPlainStruct under its FFileCache
// key, so a file met again shares the first element's tree and error. With reuse across walks on,
// parsed trees, lookup answers and route data survive from one walk to the next.
QString cacheKey(const QString &fileName)
{
    // Case-folded, so route paths that differ only in letter case share one kept RouteData entry.
    return foldedCase(fileName);
}

// The node at an absolute path ("/Wagon/Sound"). The walker asks a handful
// of paths of each file it parses: walking down to them costs less than
// indexing every node, so the files it parses are indexed only when someone
// else asks.
TrmTreeNonViewNode *locateNode(TrmTreeNonView *tree, const char16_t *path)
{
    // A null tree gives null, so a failed load can be passed straight in.
    return tree ? tree->Items()->FindNode(QStringView(path)) : nullptr;
}

// Text of the first child of a node; empty when the node or its child is missing.
QString firstChildText(const TrmTreeNonViewNode *node)
{
    return node ? node->ChildText(0) : QString();
}

QString firstValue(TrmTreeNonView *tree, const char16_t *path)
{
    // A missing node, or a node without a child, gives an empty string.
    return firstChildText(locateNode(tree, path));
}

// Integer header values: a missing entry reads as 0, a present one that is not
// an integer is the conversion error that ends the walk.
int headerInteger(TrmTreeNonView *tree, const char16_t *path, const QString &actFile)
{
    const TrmTreeNonViewNode *node = locateNode(tree, path);
    // An absent entry, or one with no value, reads as 0 instead of throwing.
    if (!node || !node->GetFirstChild())
        return 0;
    const QString text = node->GetFirstChild()->Text();
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) {
        // The message ends with the last path segment, e.g. "x.act: 'abc' is not a valid integer
        // value (Difficulty)".
        throw EConvertError(
            actFile + QStringLiteral(": '") + text +
            QStringLiteral("' is not a valid integer value (") +
            QStringView(path).mid(QStringView(path).lastIndexOf(u'/') + 1).toString() + u')');
    }
    return value;
}

// An integer with 0 for a non-number.
int intOrZero(const TrmTreeNonViewNode *node)
{
    if (!node)
        return 0;
    bool ok = false;
    // The value is trimmed and read in base 10: " 07 " gives 7, while "7a" or an empty text gives
    // 0.
    const int v = node->Text().trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

// What a sound, cab, shape or shape definition is shown by: the file name of
// its reference, without extension and double quotes.
QString partName(QStringView ref)
{
    // lastIndexOf returns -1 when there is no separator, so the max plus one is 0 and the whole
    // reference is kept. For example "DASH9\cab.cvf" is cut after the backslash to "cab.cvf".
    ref = ref.sliced(std::max(ref.lastIndexOf(u'/'), ref.lastIndexOf(u'\\')) + 1);
    // With no dot the whole name is kept; otherwise "cab.cvf" becomes "cab".
    const qsizetype dot = ref.lastIndexOf(u'.');
    return StripQuotes(dot < 0 ? ref : ref.first(dot)).toString();
}

// Indexes the three counter arrays of TActStat: player, traffic and static.
enum Counter
{
    cntPlayer = 0,
    cntTraffic = 1,
    cntStatic = 2
};

} // namespace

// What a walk reads from the route's .trk files.
struct TActWalker::RouteData
{
    QString SpeedEdi;
    QString TitName; // empty when no route file names one
    QString RouteID;
    QString RouteNameAPK;
};

TActWalker::TActWalker()
    : FTreeStruct(std::make_unique<TrmTreeNonView>()),
      FObjActivity(std::make_unique<TElementInfo>())
{
    // The structure tree is rebuilt by every walk and hardly ever looked up
    // by path.
    FTreeStruct->SetLazyIndex(true);
    // Walks of large activities meet hundreds of files.
    FFileCache.reserve(512);
    // The MSTS folder, quiet mode and check set are taken from the configuration once, here;
    // setMstsDir can replace the folder afterwards.
    FMstsDir = AppConfig.MSTSDir;
    FQuiet = AppConfig.errIgnore;
    CheckSet = AppConfig.AsCheckSet();
}

TActWalker::~TActWalker()
{
    // Clear() empties the tree and elements of the last walk; FTrees then drops any parsed files
    // kept across walks.
    Clear();
    FTrees.clear();
}

void TActWalker::setMstsDir(const QString &dir)
{
    // Kept absolute: the files below it are then looked up by clean absolute
    // paths, the quick way (a relative folder would be cleaned and walked
    // component by component on every lookup).
    FMstsDir = dir.isEmpty() ? QString() : absoluteCleanPath(dir);
}

void TActWalker::setReuseAcrossWalks(bool reuse)
{
    // Turning reuse off drops the kept parse trees, route data and lookup answers, so the next
    // walk reads everything afresh.
    FReuse = reuse;
    if (!reuse) {
        FTrees.clear();
        FKeptRoutes.clear();
        FLookups.forget();
    }
}

void TActWalker::Clear()
{
    // The tree's nodes and FPlainStruct point at elements, so both are emptied before the elements
    // themselves are freed.
    FTreeStruct->Items()->Clear();
    FPlainStruct.clear();
    FFileCache.clear();
    FElements.clear();
    // A fresh activity element replaces the old one instead of being cleared field by field.
    FObjActivity = std::make_unique<TElementInfo>();
    FNodeAct = nullptr;
    FNodeTraf = nullptr;
    // These would point at freed elements once FElements is cleared.
    FStat.PlayerConsist = nullptr;
    FStat.PlayerService = nullptr;
}

int TActWalker::FindByFileName(const QString &FileName) const
{
    const auto it = FFileCache.find(FileName);
    // Returns -1 for a name not met in this walk; otherwise the index into FPlainStruct that
    // resolve() stored for it.
    return it == FFileCache.end() ? -1 : it->second;
}

TElementInfo *TActWalker::newElement()
{
    return &FElements.emplace_back();
}

TrmTreeNonViewNode *TActWalker::addNode(TrmTreeNonViewNode *parent, const QString &text,
                                        TElementInfo *data)
{
    // The data pointer may be null, as it is for the caption nodes that only group their children.
    return FTreeStruct->Items()->AddChildObject(parent, text, data);
}

std::shared_ptr<TrmTreeNonView> TActWalker::load(const QString &fileName, bool routeLocal)
{
    SIMISALoadOptions options = SIMISALoadOption::CheckSignature | SIMISALoadOption::LazyIndex;
    // Parse reports follow quiet mode.
    options.setFlag(SIMISALoadOption::Report, !FQuiet);
    // With reuse, services and paths are held only while the route stays the same (Scope::Route);
    // everything else stays kept.
    if (FReuse)
        return FTrees.load(fileName, options,
                           routeLocal ? ParsedFileCache::Scope::Route : ParsedFileCache::Scope::Kept);
    TSIMISAParseMetadata status;
    // Without reuse each call parses the file again, and its status is discarded.
    return LoadSIMISAFile(fileName, status, options);
}

TrmTreeNonViewNode *TActWalker::resolve(TElementInfo *el, TrmTreeNonViewNode *parent,
                                        bool checkExistence, bool parse, const QString &caption,
                                        qsizetype cleanPrefix)
{
    // A file to parse is opened as named first: most references spell their
    // file as it is on disk, and an open that succeeds tells that it exists
    // without a status call. Only when the open fails is it looked for
    // without regard to case. A clean absolute name differs from what the
    // lookup would find in letter case at most, so its cache key (which
    // ignores case) is known before the lookup, and a file met before is not
    // looked up again.
    const bool openFirst =
        checkExistence && parse && !FReuse && isCleanAbsolutePath(el->FileName, cleanPrefix);
    // locate() rewrites FileName to the spelling found on disk and sets Exists, so the cache key
    // below is that spelling.
    if (checkExistence && !openFirst)
        el->FileName = FLookups.locate(el->FileName, &el->Exists, cleanPrefix);
    // The -1 placeholder is replaced by the element's index only after loading; until then the key
    // just marks that the file has been met.
    auto [entry, added] = FFileCache.try_emplace(el->FileName, -1);
    // The file was met before: this element takes over the first one's tree and error, and only a
    // tree node is added, with no new FPlainStruct entry.
    if (!added) {
        const TElementInfo *first = FPlainStruct.at(entry->second);
        // The open-first path skipped locate(), so the spelling and existence come from the first
        // element.
        if (openFirst) {
            el->FileName = first->FileName;
            el->Exists = first->Exists;
        }
        el->FileData = first->FileData;
        el->ParseError = first->ParseError;
        return addNode(parent, caption + el->Name, el);
    }
    if (openFirst) {
        // Loaded here without the Report option so that the status can be reported only when the
        // open worked and the walker is not quiet.
        TSIMISAParseMetadata status;
        el->FileData = LoadSIMISAFile(el->FileName, status,
                                      SIMISALoadOption::CheckSignature |
                                          SIMISALoadOption::LazyIndex);
        if (!status.FileError) {
            el->Exists = true;
            if (!FQuiet)
                ReportSIMISAStatus(el->FileName, status);
        } else {
            el->FileName = FLookups.locate(el->FileName, &el->Exists, cleanPrefix);
            if (el->Exists)
                el->FileData = load(el->FileName, false);
        }
    } else if (parse && el->Exists) {
        // Services and paths are passed as route-local, so under reuse they are dropped when the
        // route changes.
        el->FileData = load(el->FileName, el->ElType == etService || el->ElType == etPath);
    }
    // The file exists but gave no tree: it is checked once more to fill ParseError, and a check
    // that then succeeds leaves no message.
    if (parse && el->Exists && !el->FileData) {
        // Rare, so the message is had by reading the file once more rather
        // than by keeping every load's status.
        TSIMISAParseMetadata status;
        CheckSIMISAFile(el->FileName, status, el->ParseError,
                        SIMISALoadOption::CheckSignature | SIMISALoadOption::CheckOnly);
        if (!status.FileError && status.Status == psSuccessful)
            el->ParseError.clear();
    }
    // Records where this element sits, so that later references to the same name reuse it.
    entry->second = int(FPlainStruct.size());
    FPlainStruct.append(el);
    return addNode(parent, caption + el->Name, el);
}

void TActWalker::WalkFile(const QString &FileName)
{
    // Runs before the statistics are cleared, so it still sees the previous walk's values.
    if (CallbackGetStat)
        CallbackGetStat();
    FStat.ClearStat();
    // Without reuse, lookup answers from the previous walk are forgotten.
    if (!FReuse)
        FLookups.forget();

    // Folders are looked at afresh by each walk; the files it looks for lie
    // below the MSTS folder. Nothing stays open after the walk (an open
    // folder would keep its drive from being removed).
    FLookups.beginRun(FMstsDir);
    // The destructor ends the lookup run on every exit, including the early return below and an
    // EConvertError thrown by readHeader.
    struct EndRun
    {
        PathLookupSession &lookups;
        ~EndRun() { lookups.endRun(); }
    } endRun{FLookups};

    const QString actPath = absoluteCleanPath(FileName);
    const QString route = RouteNameOfPath(actPath);
    TSIMISAParseMetadata status;
    std::shared_ptr<TrmTreeNonView> actTree = LoadSIMISAFile(
        actPath, status, SIMISALoadOption::CheckSignature | SIMISALoadOption::Report);
    // An activity that does not load or has no Tr_Activity root ends the walk with cleared
    // statistics.
    if (!actTree || !locateNode(actTree.get(), u"/Tr_Activity"))
        return;

    // Must run before walkActivity, which builds its paths from FRoutePath.
    locateFolders(route);
    walkActivity(actTree, actPath, route);
    TrmTreeNonView *tree = actTree.get();
    // Must come before addServiceFiles, which enumerates the traffic services under the FNodeTraf
    // set here.
    walkTraffic(tree);
    const ServiceCaptions services = addServiceFiles(tree);
    if (CallbackPrepare)
        CallbackPrepare(FNodeTraf ? FNodeTraf->Count() + 1 : 1);
    walkStaticConsists(tree);
    walkServices(services.player, true);
    walkServices(services.traffic, false);
}

void TActWalker::locateFolders(const QString &route)
{
    const QString msts = FMstsDir;
    FRoutePath = FLookups.locateDir(joinPath(joinPath(msts, QStringLiteral("ROUTES")), route));
    // A trailing slash is appended so that file names can be joined on directly.
    FPathPath = FLookups.locateDir(joinPath(FRoutePath, QStringLiteral("PATHS"))) + u'/';
    // A scan walks the activities of one route after another: the services
    // and paths kept for a route are done with when the next route begins
    // (met again later, they are parsed again; the results are the same).
    if (FReuse && FRoutePath != FKeptRoute) {
        FTrees.dropRouteScoped();
        FKeptRoute = FRoutePath;
    }
    FConsistsPath = FLookups.locateDir(consistsFolderOf(msts)) + u'/';
    FTrainPath = FLookups.locateDir(trainsetFolderOf(msts)) + u'/';
    FSoundPath = FLookups.locateDir(joinPath(msts, QStringLiteral("SOUND"))) + u'/';
    // Paths below these folders need only their own part checked.
    auto cleanLength = [](const QString &dir) -> qsizetype {
        // Gives the path length without the trailing slash when that part is clean and absolute,
        // else 0 so the whole path is checked; e.g. "/m/TRAINS/TRAINSET/" (19 characters) gives
        // 18.
        const qsizetype n = dir.size() - 1;
        return n > 0 && isCleanAbsolutePath(QStringView(dir).left(n)) ? n : 0;
    };
    FTrainClean = cleanLength(FTrainPath);
    FSoundClean = cleanLength(FSoundPath);
}

void TActWalker::walkActivity(const std::shared_ptr<TrmTreeNonView> &actTree,
                              const QString &actPath, const QString &route)
{
    // The activity is expected in its route's ACTIVITIES folder, whatever
    // folder it was opened from.
    TElementInfo &act = *FObjActivity;
    const QString actFileName = QFileInfo(actPath).fileName();
    act.Name = RemoveFileExt(actFileName);
    // FileName is the located path in the route's ACTIVITIES folder, which need not be actPath.
    act.FileName =
        FLookups.locate(joinPath(joinPath(FRoutePath, QStringLiteral("ACTIVITIES")), actFileName),
               &act.Exists);
    // The tree already parsed by WalkFile is shared, not parsed again.
    act.FileData = actTree;
    act.Route = route;
    act.ElType = etActivity;

    TElementInfo *root = newElement();
    // The tree root gets its own copy, while FObjActivity keeps the original.
    root->Assign(act);
    FNodeAct = addNode(nullptr, sActCtrlTreeCapAct, root);
    // Registered directly rather than through resolve(), so a later reference to the same name
    // reuses this element's tree.
    FFileCache.insert_or_assign(root->FileName, int(FPlainStruct.size()));
    FPlainStruct.append(root);

    // The header is read after the root is in the tree; a bad integer throws out of WalkFile with
    // that root in place.
    readHeader(actTree.get(), actPath, route);
}

void TActWalker::walkTraffic(TrmTreeNonView *tree)
{
    TrmTreeNonViewNode *traf =
        locateNode(tree, u"/Tr_Activity/Tr_Activity_File/Traffic_Definition");
    if (!traf)
        return;
    TrmTreeNonViewNode *caption = addNode(FNodeAct, sActCtrlTreeCapTrf, nullptr);
    TElementInfo *el = newElement();
    el->Name = StripQuotes(firstChildText(traf), true);
    el->FileName =
        joinPath(FRoutePath, QStringLiteral("TRAFFIC/")) + el->Name + QStringLiteral(".trf");
    el->ElType = etTraffic;
    // The traffic file is only checked for existence, not parsed (parse false).
    resolve(el, caption, true, false);
    // Holds the located path, since resolve() rewrote FileName.
    FStat.TrafFile = el->FileName;
    // A node of the activity's own tree, not of the structure tree; its children name the traffic
    // services.
    FNodeTraf = traf;
}

TActWalker::ServiceCaptions TActWalker::addServiceFiles(TrmTreeNonView *tree)
{
    // The SERVICES folder is located once for all services.
    const QString servicesDir = FLookups.locateDir(joinPath(FRoutePath, QStringLiteral("SERVICES"))) + u'/';
    ServiceCaptions captions;
    // Without the services check no captions are made, and walkServices then does nothing for
    // either null caption.
    if (CheckSet.contains(ceServices)) {
        if (TrmTreeNonViewNode *pl =
                locateNode(tree, u"/Tr_Activity/Tr_Activity_File/Player_Service_Definition")) {
            // The player caption exists only when the activity names a player service; the traffic
            // caption is added whenever services are checked, even without traffic.
            captions.player = addNode(FNodeAct, sActCtrlTreeCapSrvPl, nullptr);
            TElementInfo *el = newElement();
            el->Name = StripQuotes(firstChildText(pl));
            el->FileName = servicesDir + el->Name + QStringLiteral(".srv");
            el->ElType = etService;
            resolve(el, captions.player, true, true);
            FStat.PlayerService = el;
        }
        captions.traffic = addNode(FNodeAct, sActCtrlTreeCapSrvTrf, nullptr);
        if (FNodeTraf) {
            for (TrmTreeNonViewNode *child : FNodeTraf->EnumChilds()) {
                // Only Service_Definition children are services, whatever their letter case.
                if (child->Text().compare(QLatin1String("Service_Definition"),
                                          Qt::CaseInsensitive) != 0)
                    continue;
                TElementInfo *el = newElement();
                el->Name = StripQuotes(firstChildText(child));
                el->FileName = servicesDir + el->Name + QStringLiteral(".srv");
                el->ElType = etService;
                resolve(el, captions.traffic, true, true);
            }
        }
    }
    return captions;
}

void TActWalker::walkStaticConsists(TrmTreeNonView *tree)
{
    // Placed in the world, without a service or a file of their own.
    if (!CheckSet.contains(ceConsists))
        return;
    TrmTreeNonViewNode *objects =
        locateNode(tree, u"/Tr_Activity/Tr_Activity_File/ActivityObjects");
    if (!objects)
        return;
    TrmTreeNonViewNode *caption = addNode(FNodeAct, sActCtrlTreeCapStatic, nullptr);
    for (TrmTreeNonViewNode *obj : objects->EnumChilds()) {
        // Only objects of type WagonsList that have a Train_Config/TrainCfg count as static
        // consists.
        if (!obj->FindPathNode(u"ObjectType[/]WagonsList"))
            continue;
        TrmTreeNonViewNode *cfg = obj->FindPathNode(u"Train_Config[/]TrainCfg");
        if (!cfg)
            continue;
        // The counter also numbers the caption, so the first static consist is shown as number 1.
        ++FStat.aConsists[cntStatic];
        TElementInfo *el = newElement();
        el->ElType = etConsist;
        el->Static = true;
        TrmTreeNonViewNode *node =
            addNode(caption, fmt(sActCtrlTreeCapStaticNum, FStat.aConsists[cntStatic]), el);
        // Without the trainset check the consist is listed and counted, but its cars are not
        // walked.
        if (!CheckSet.contains(ceTrainset))
            continue;
        for (TrmTreeNonViewNode *item : cfg->EnumChilds()) {
            // Durability and MaxVelocity are consist values; every other item goes to
            // walkRollingStock, which ignores anything but Engine and Wagon.
            if (item->Text().compare(QLatin1String("Durability"), Qt::CaseInsensitive) == 0) {
                el->_ConsistDurab = firstChildText(item);
            } else if (item->Text().compare(QLatin1String("MaxVelocity"),
                                            Qt::CaseInsensitive) == 0) {
                el->_ConsistMaxVel = firstChildText(item);
                // MaxVelocity's second value is kept as the coefficient, or empty when there is
                // none.
                const TrmTreeNonViewNode *first = item->GetFirstChild();
                const TrmTreeNonViewNode *second = first ? first->GetNextSibling() : nullptr;
                el->_ConsistCoef = second ? second->Text() : QString();
            } else {
                walkRollingStock(item, node, cntStatic);
            }
        }
    }
}

void TActWalker::walkServices(TrmTreeNonViewNode *caption, bool player)
{
    if (!caption)
        return;
    for (TrmTreeNonViewNode *svc : caption->EnumChilds()) {
        // Every service under the caption counts as one consist, even when its file is missing or
        // did not parse.
        ++FStat.aConsists[player ? cntPlayer : cntTraffic];
        walkService(svc, player);
        if (CallbackControl)
            CallbackControl();
    }
}

void TActWalker::readHeader(TrmTreeNonView *act, const QString &actFile, const QString &route)
{
    FStat.ActDispName = firstValue(act, u"/Tr_Activity/Tr_Activity_Header/Name");
    // These three may throw EConvertError, which ends the whole walk.
    FStat.Difficulty = headerInteger(act, u"/Tr_Activity/Tr_Activity_Header/Difficulty", actFile);
    FStat.Season = headerInteger(act, u"/Tr_Activity/Tr_Activity_Header/Season", actFile);
    FStat.Weather = headerInteger(act, u"/Tr_Activity/Tr_Activity_Header/Weather", actFile);

    {
        const TrmTreeNonViewNode *n = locateNode(act, u"/Tr_Activity/Tr_Activity_Header/StartTime");
        const TrmTreeNonViewNode *h = n ? n->GetFirstChild() : nullptr;
        const TrmTreeNonViewNode *m = h ? h->GetNextSibling() : nullptr;
        const TrmTreeNonViewNode *s = m ? m->GetNextSibling() : nullptr;
        // A missing or non-numeric part reads as 0; hours 8, minutes 5 and no seconds give
        // "08:05:00".
        FStat.StartTime =
            fmt(QStringLiteral("%.2d:%.2d:%.2d"), intOrZero(h), intOrZero(m), intOrZero(s));
    }
    {
        const TrmTreeNonViewNode *n = locateNode(act, u"/Tr_Activity/Tr_Activity_Header/Duration");
        const TrmTreeNonViewNode *h = n ? n->GetFirstChild() : nullptr;
        const TrmTreeNonViewNode *m = h ? h->GetNextSibling() : nullptr;
        // The minutes may exceed 59: 1 hour and 90 minutes give a total of 150, shown as 2 hours
        // and 30 minutes.
        const int total = intOrZero(h) * 60 + intOrZero(m);
        QString text;
        if (total / 60 != 0)
            text += fmt(sTimeHour, total / 60) + u' ';
        if (total % 60 != 0)
            text += fmt(sTimeMinute, total % 60);
        // Trimming drops the trailing space when there are no minutes; a duration of 0 leaves the
        // text empty.
        FStat.Length = text.trimmed();
    }
    FStat.Description =
        DecodeMSTSString(firstValue(act, u"/Tr_Activity/Tr_Activity_Header/Description"));
    FStat.Briefing = DecodeMSTSString(firstValue(act, u"/Tr_Activity/Tr_Activity_Header/Briefing"));
    FStat.StartSpeed = firstValue(act, u"/Tr_Activity/Tr_Activity_Header/StartingSpeed");

    FStat.RouteName = route;
    FStat.RouteNameAPK.clear();
    FStat.RouteID.clear();
    bool titExists = false;
    // A first guess from the header's RouteID; it is replaced below when a route file names its
    // .tit file.
    FStat.TitName = FLookups.locate(
        joinPath(FRoutePath,
                 StripQuotes(firstValue(act, u"/Tr_Activity/Tr_Activity_Header/RouteID"), true) +
                     QStringLiteral(".tit")),
        &titExists);

    const RouteData rd = readRouteFiles();
    FStat.SpeedEdi = rd.SpeedEdi;
    FStat.RouteID = rd.RouteID;
    FStat.RouteNameAPK = rd.RouteNameAPK;
    if (!rd.TitName.isEmpty())
        FStat.TitName = rd.TitName;
}

TActWalker::RouteData TActWalker::readRouteFiles()
{
    const QString key = cacheKey(FRoutePath);
    if (FReuse) {
        auto it = FKeptRoutes.constFind(key);
        // Under reuse a route already read is answered from the kept copy, without parsing its
        // .trk files again.
        if (it != FKeptRoutes.constEnd())
            return **it;
    }
    RouteData rd;
    const QStringList all = fileNamesIn(FRoutePath);
    // Every .trk file in the route folder is read and overwrites the values of the ones before.
    // SpeedEdi, RouteID and RouteNameAPK come from the last file that parses, while TitName
    // changes only for files that have a FileName entry.
    for (const QString &name : all) {
        if (!name.endsWith(QLatin1String(".trk"), Qt::CaseInsensitive))
            continue;
        TSIMISAParseMetadata status;
        std::unique_ptr<TrmTreeNonView> trk =
            LoadSIMISAFile(joinPath(FRoutePath, name), status,
                           SIMISALoadOption::CheckSignature | SIMISALoadOption::Report);
        if (!trk)
            continue;
        // Kilometres are checked before miles; a file with neither clears the unit.
        if (locateNode(trk.get(), u"/Tr_RouteFile/MilepostUnitsKilometers"))
            rd.SpeedEdi = sEdiKph;
        else if (locateNode(trk.get(), u"/Tr_RouteFile/MilepostUnitsMiles"))
            rd.SpeedEdi = sEdiMph;
        else
            rd.SpeedEdi.clear();
        if (TrmTreeNonViewNode *fn = locateNode(trk.get(), u"/Tr_RouteFile/FileName");
            fn && fn->GetFirstChild()) {
            bool exists = false;
            rd.TitName = FLookups.locate(
                joinPath(FRoutePath, Unquote(fn->GetFirstChild()->Text()) + QStringLiteral(".tit")),
                &exists);
        }
        rd.RouteID = Unquote(firstValue(trk.get(), u"/Tr_RouteFile/RouteID"));
        rd.RouteNameAPK = Unquote(firstValue(trk.get(), u"/Tr_RouteFile/Name"));
    }
    // Kept even when no .trk file was found, so an empty result is not looked for again.
    if (FReuse)
        FKeptRoutes.insert(key, std::make_shared<RouteData>(rd));
    return rd;
}

void TActWalker::walkService(TrmTreeNonViewNode *serviceNode, bool player)
{
    TElementInfo *service = static_cast<TElementInfo *>(serviceNode->Data());
    // The path caption is added before the check, so a service whose file is missing or unparsed
    // still shows an empty path caption.
    TrmTreeNonViewNode *pathCaption = addNode(serviceNode, sActCtrlTreeCapPat, nullptr);
    if (!service || !service->FileData)
        return;
    TrmTreeNonView *srv = service->FileData.get();

    if (CheckSet.contains(cePath)) {
        TElementInfo *el = newElement();
        el->Name = StripQuotes(firstValue(srv, u"/Service_Definition/PathID"));
        el->FileName = FPathPath + el->Name + QStringLiteral(".pat");
        el->ElType = etPath;
        TrmTreeNonViewNode *pathNode = resolve(el, pathCaption, true, true);
        // Start and end are shown only for a path that exists and parsed, and only the player's go
        // into the statistics.
        if (el->Exists && el->FileData) {
            TrmTreeNonView *pat = el->FileData.get();
            const TrmTreeNonViewNode *start = locateNode(pat, u"/TrackPath/TrPathStart");
            if (start && start->GetFirstChild()) {
                const QString v = StripQuotes(start->GetFirstChild()->Text());
                addNode(pathNode, sActCtrlTreeCapPatDepart + v, nullptr);
                if (player)
                    FStat.PunktA = v;
            }
            const TrmTreeNonViewNode *end = locateNode(pat, u"/TrackPath/TrPathEnd");
            if (end && end->GetFirstChild()) {
                const QString v = StripQuotes(end->GetFirstChild()->Text());
                addNode(pathNode, sActCtrlTreeCapPatArrive + v, nullptr);
                if (player)
                    FStat.PunktB = v;
            }
        }
    }

    if (CheckSet.contains(ceConsists)) {
        TrmTreeNonViewNode *caption = addNode(serviceNode, sActCtrlTreeCapConsist, nullptr);
        TElementInfo *el = newElement();
        el->Name = StripQuotes(firstValue(srv, u"/Service_Definition/Train_Config"));
        el->FileName = FConsistsPath + el->Name + QStringLiteral(".con");
        el->ElType = etConsist;
        TrmTreeNonViewNode *conNode = resolve(el, caption, true, true);
        // Set even when the consist file is missing.
        if (player)
            FStat.PlayerConsist = el;
        if (el->Exists && el->FileData && CheckSet.contains(ceTrainset)) {
            if (TrmTreeNonViewNode *cfg = locateNode(el->FileData.get(), u"/Train/TrainCfg")) {
                // Each TrainCfg item is handed on; walkRollingStock skips the ones that are not
                // cars.
                for (TrmTreeNonViewNode *item : cfg->EnumChilds())
                    walkRollingStock(item, conNode, player ? cntPlayer : cntTraffic);
            }
        }
    }
}

void TActWalker::walkRollingStock(TrmTreeNonViewNode *item, TrmTreeNonViewNode *parent, int counter)
{
    bool engine;
    if (item->Text().compare(QLatin1String("Engine"), Qt::CaseInsensitive) == 0)
        engine = true;
    else if (item->Text().compare(QLatin1String("Wagon"), Qt::CaseInsensitive) == 0)
        engine = false;
    else
        return;
    const TrmTreeNonViewNode *data = item->FindPathNode(engine ? u"EngineData" : u"WagonData");
    if (!data)
        return;

    TElementInfo *el = newElement();
    // The first child names the file and the last the folder: "dash9" with folder "DASH9" gives
    // TRAINSET/DASH9/dash9.eng, as FTrainPath already ends in a slash.
    el->Name = StripQuotes(firstChildText(data), true);
    el->FileDir =
        StripQuotes(data->GetLastChild() ? data->GetLastChild()->Text() : QString(), true);
    // A folder value may name a subfolder the MSTS way ("DASH9\\OLD").
    el->FileName = FTrainPath + fromMstsPath(el->FileDir) + u'/' + el->Name +
                   (engine ? QStringLiteral(".eng") : QStringLiteral(".wag"));
    el->ElType = engine ? etEng : etWag;
    TrmTreeNonViewNode *node =
        resolve(el, parent, true, true, engine ? sActCtrlTreeCapLoco : sActCtrlTreeCapWag,
                FTrainClean);
    // walkStockParts returns at once when the car's file gave no tree; the car is still counted
    // below.
    walkStockParts(el, node, engine);

    if (engine) {
        ++FStat.aEngines[counter];
        // Only the player's first engine names PlayerLoco; without a display name from
        // FDisplayName the file name is used.
        if (counter == cntPlayer && !FStat.HasLoco) {
            FStat.HasLoco = true;
            QString display;
            if (FDisplayName)
                display = FDisplayName(el->Name);
            FStat.PlayerLoco = display.isEmpty() ? el->Name : display;
        }
    } else {
        ++FStat.aWagons[counter];
    }
}

void TActWalker::walkStockParts(TElementInfo *stock, TrmTreeNonViewNode *stockNode, bool engine)
{
    TrmTreeNonView *tree = stock->FileData.get();
    if (!tree)
        return;
    // The car's own folder, used for its SOUND and CABVIEW subfolders and for its shape.
    const QString ownDir = FTrainPath + fromMstsPath(stock->FileDir) + u'/';

    // Sounds and cabs are references relative to several folders ("../" is
    // dropped). The first existing candidate wins; without one, a sound or cab
    // keeps the reference as written and a shape the path it was expected at.
    // A candidate is folder + subfolder + file; each is spelled out only when
    // the ones before it are missing.
    struct TCandidate
    {
        QStringView dir, sub;
        qsizetype clean; // see PathLookupSession::locate()
        bool shared;     // a folder many cars look into: answers are kept
    };
    auto addRef = [&](TrmTreeNonViewNode *caption, TElementType kind,
                      std::initializer_list<TCandidate> candidates, const QString &file,
                      const QString &fileDir, const QString *missingName) {
        TElementInfo *el = newElement();
        el->ElType = kind;
        el->FileDir = fileDir;
        el->Name = partName(fileDir);
        el->Exists = false;
        QString expected;
        for (const TCandidate &part : candidates) {
            QString c;
            c.reserve(part.dir.size() + part.sub.size() + file.size());
            c.append(part.dir).append(part.sub).append(file);
            bool exists = false;
            // Answers are kept for shared folders, since many cars look into them.
            const QString found = FLookups.locate(c, &exists, part.clean, part.shared);
            // The first candidate's located spelling is kept as the path the file was expected at.
            if (expected.isEmpty())
                expected = found;
            if (exists) {
                el->Exists = true;
                el->FileName = found;
                break;
            }
        }
        // A missing sound or cab keeps the value as written; a missing shape, which passes no
        // name, keeps the expected path.
        if (!el->Exists)
            el->FileName = missingName ? *missingName : expected;
        // Already located here, so resolve() neither checks existence nor parses; it just
        // registers the element and its tree node.
        resolve(el, caption, false, false);
    };
    auto cleanRef = [](const QString &value) {
        QString ref = value;
        // Only references with forward slashes are changed: "../../SOUND/x.sms" loses every "../"
        // and becomes "SOUND\x.sms".
        if (ref.contains(u'/')) {
            ref.remove(QStringLiteral("../"));
            ref.replace(u'/', u'\\');
        }
        return ref;
    };

    if (CheckSet.contains(ceSounds)) {
        TrmTreeNonViewNode *caption = addNode(stockNode, sActCtrlTreeCapSounds, nullptr);
        // Each of these entries that is present adds its own sound element, so a wagon with
        // outside and inside sounds lists both.
        static const char16_t *const lookups[] = {u"/Wagon/Sound", u"/Wagon/Inside/Sound",
                                                  u"/Engine/Sound"};
        for (const char16_t *lookup : lookups) {
            const TrmTreeNonViewNode *n = locateNode(tree, lookup);
            if (!n || !n->GetFirstChild())
                continue;
            const QString value = StripQuotes(n->GetFirstChild()->Text(), true);
            const QString ref = cleanRef(value);
            const QString file = fromMstsPath(ref);
            addRef(caption, etSound,
                   {TCandidate{FTrainPath, {}, FTrainClean, true},
                    TCandidate{FSoundPath, {}, FSoundClean, true},
                    TCandidate{ownDir, u"SOUND/", FTrainClean, false}},
                   file, ref, &value);
        }
    }
    if (engine && CheckSet.contains(ceCab)) {
        TrmTreeNonViewNode *caption = addNode(stockNode, sActCtrlTreeCapCab, nullptr);
        const TrmTreeNonViewNode *n = locateNode(tree, u"/Engine/CabView");
        if (n && n->GetFirstChild()) {
            const QString value = StripQuotes(n->GetFirstChild()->Text(), true);
            const QString ref = cleanRef(value);
            const QString file = fromMstsPath(ref);
            addRef(caption, etCab,
                   {TCandidate{FTrainPath, {}, FTrainClean, true},
                    TCandidate{ownDir, u"CABVIEW/", FTrainClean, false}},
                   file, ref, &value);
        }
    }
    // The shape and its definition (the same name with ".sd") from one entry.
    const TrmTreeNonViewNode *shapeNode = locateNode(tree, u"/Wagon/WagonShape");
    const TrmTreeNonViewNode *shapeValue = shapeNode ? shapeNode->GetFirstChild() : nullptr;
    const QString shape = shapeValue ? StripQuotes(shapeValue->Text(), true) : QString();
    if (CheckSet.contains(ceShape)) {
        // The caption is added even when the car names no shape.
        TrmTreeNonViewNode *caption = addNode(stockNode, sActCtrlTreeCapShape, nullptr);
        if (shapeValue) {
            addRef(caption, etShape, {TCandidate{ownDir, {}, FTrainClean, false}},
                   fromMstsPath(shape), shape, nullptr);
        }
    }
    if (CheckSet.contains(ceShapeDef)) {
        TrmTreeNonViewNode *caption = addNode(stockNode, sActCtrlTreeCapShapeDef, nullptr);
        if (shapeValue) {
            // For example, "dash9.s" gives "dash9.sd".
            const QString sd = RemoveFileExt(shape) + QStringLiteral(".sd");
            addRef(caption, etSd, {TCandidate{ownDir, {}, FTrainClean, false}},
                   fromMstsPath(sd), sd, nullptr);
        }
    }
}

int TQuickSort::SortComparerMain(const TElementInfo &item1, const TElementInfo &item2, int key)
{
    switch (key) {
    case 0:
        // Existence is compared as 0 or 1, so missing files sort together.
        return compareNumbers(int(item1.Exists), int(item2.Exists));
    case 1:
        return compareText(item1.Name, item2.Name);
    case 2:
        return compareText(item1.FileName, item2.FileName);
    case 3:
        // Types are compared by their display names, not by their enum values.
        return compareText(elementTypeName(item1.ElType), elementTypeName(item2.ElType));
    default:
        return 0;
    }
}

// True for the activity's own, traffic, service and path files and for service consists; a static
// consist has no file of its own, and cars and their parts are not the activity's.
bool isActivityOwnFile(const TElementInfo &el)
{
    switch (el.ElType) {
    case etActivity:
    case etService:
    case etTraffic:
    case etPath:
        return true;
    case etConsist:
        return !el.Static;
    default:
        return false;
    }
}
