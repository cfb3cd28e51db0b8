// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The activity walker: given one activity file, finds every file the activity
// needs (route, traffic, services, paths, consists, engines and wagons, their
// sounds, cab views, shapes and shape definitions), records for each its kind,
// full path and whether it exists, and builds two views of the result:
//  - the flat list: one entry per distinct file, in the order first met;
//  - the structure tree: how the files reference each other; every node's data
//    is the TElementInfo it shows (a TElementInfo *), or null for a caption.
// While walking it fills the activity statistics (TActStat).
//
// Ownership: the walker owns the flat list, the structure tree, every
// TElementInfo in them and the statistics; all stay valid until the next Clear()
// (or the walker's destruction). Parsed trees are shared between the entries
// that refer to the same file.
//
// Failure: missing or unparsable files never fail the walk; they are elements
// with Exists false or without FileData. A difficulty, season or weather value
// that is not an integer throws EConvertError (core/mstsvalues.h) out of
// WalkFile, its message naming the activity file; the walk stops there and what
// was added so far stays until Clear().

#include "actstat.h"
#include "core/msts/mststypes.h"
#include "core/platform/pathlookupsession.h"
#include "core/platform/pathresolver.h"
#include "parsedfilecache.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

class TrmTreeNonView;
class TrmTreeNonViewNode;

// One referenced file (or element) of an activity.
class TElementInfo
{
public:
    QString Name;     // as the referring file names it (mostly without extension)
    QString FileName; // full path where found or expected (sound or cab not found:
                      // the reference as written)
    QString FileDir;  // engines, wagons: the rolling-stock folder; sounds, cabs,
                      // shapes, shape definitions: the cleaned reference
    QString Descr;
    QString Route; // the activity element only
    bool Exists = false;
    TElementType ElType = etActivity;
    // The parsed file for the kinds that are parsed, else null. Shared by every
    // element of the same file.
    std::shared_ptr<TrmTreeNonView> FileData;
    // A file of a parsed kind that exists but did not load: the parser's (or
    // the file system's) message; empty otherwise.
    QString ParseError;
    bool Static = false; // a static consist of the activity (no file)
    // A static consist's "Durability" and the two "MaxVelocity" values, as written.
    QString _ConsistDurab;
    QString _ConsistMaxVel;
    QString _ConsistCoef;

    // Copies every field; FileData is shared, not copied.
    void Assign(const TElementInfo &Source) { *this = Source; }
};

// The files that belong to the activity itself, packed, backed up and deleted
// with it: the activity, its services, traffic, paths and consist files (a
// static consist has no file).
bool isActivityOwnFile(const TElementInfo &el);

namespace TQuickSort {
// The main file list: 0 Exists (missing first), 1 Name, 2 FileName, 3 element
// kind name.
int SortComparerMain(const TElementInfo &item1, const TElementInfo &item2, int key);
} // namespace TQuickSort

class TActWalker
{
public:
    using TWalkControl = std::function<void()>;
    using TWalkPrepare = std::function<void(int steps)>;
    // Display name of a rolling-stock file name in the active language, or empty.
    using TDisplayNameLookup = std::function<QString(const QString &fileName)>;

    // Takes the MSTS folder, the error-ignore setting and the check set from
    // the configuration; the setters below override them. Without a display
    // name lookup the player's locomotive is shown by its file name.
    TActWalker();
    virtual ~TActWalker();
    TActWalker(const TActWalker &) = delete;
    TActWalker &operator=(const TActWalker &) = delete;

    // Walks one activity file, adding to what the walker holds (call Clear()
    // first). Does nothing when the file cannot be parsed or is no activity.
    virtual void WalkFile(const QString &FileName);
    // Frees every element and parsed tree, empties the list, tree and file cache.
    virtual void Clear();

    // Position of FileName in the flat list, or -1 when the walked activity does
    // not use that file (case ignored).
    int FindByFileName(const QString &FileName) const;

    TrmTreeNonView *StructTree() const { return FTreeStruct.get(); }
    const QList<TElementInfo *> &StructPlain() const { return FPlainStruct; }
    TActStat &Stat() { return FStat; }
    const TActStat &Stat() const { return FStat; }
    TElementInfo *ObjActivity() const { return FObjActivity.get(); }

    TCheckElementSet CheckSet;
    TWalkControl CallbackGetStat;
    TWalkPrepare CallbackPrepare;
    TWalkControl CallbackControl;

    void setMstsDir(const QString &dir);
    const QString &mstsDir() const { return FMstsDir; }
    // Parse failures of referenced files are not reported when quiet.
    void setQuiet(bool quiet) { FQuiet = quiet; }
    void setDisplayNameLookup(TDisplayNameLookup lookup) { FDisplayName = std::move(lookup); }

    // For scans over many activities: keep the parsed services, paths, consists
    // and rolling stock (and the route files' data) across Clear(), so that each
    // is parsed once for the whole scan. Services and paths are kept while the
    // walks stay in one route (walk a route's activities one after another, as
    // TActivityList lists them). Results are the same as without.
    // Turning it off drops what was kept.
    void setReuseAcrossWalks(bool reuse);

private:
    struct RouteData;

    TElementInfo *newElement();
    TrmTreeNonViewNode *addNode(TrmTreeNonViewNode *parent, const QString &text,
                                TElementInfo *data);
    // Enters el in the flat list and the file cache unless its file is there
    // already (then it shares that entry's tree) and appends its node.
    // `cleanPrefix`: see PathLookupSession::locate().
    TrmTreeNonViewNode *resolve(TElementInfo *el, TrmTreeNonViewNode *parent, bool checkExistence,
                                bool parse, const QString &caption = QString(),
                                qsizetype cleanPrefix = 0);
    // `routeLocal`: a file of the walked route (service, path), kept while the
    // route's activities are walked.
    std::shared_ptr<TrmTreeNonView> load(const QString &fileName, bool routeLocal);
    // The parts of WalkFile(), in the order it takes them: the folders the
    // activity's files lie in, the activity itself (its element and header),
    // its traffic file, its service files, its static consists, then what
    // each service names.
    struct ServiceCaptions
    {
        TrmTreeNonViewNode *player = nullptr;  // nullptr without services checked
        TrmTreeNonViewNode *traffic = nullptr;
    };
    void locateFolders(const QString &route);
    void walkActivity(const std::shared_ptr<TrmTreeNonView> &actTree, const QString &actPath,
                      const QString &route);
    void walkTraffic(TrmTreeNonView *act);
    ServiceCaptions addServiceFiles(TrmTreeNonView *act);
    void walkStaticConsists(TrmTreeNonView *act);
    void walkServices(TrmTreeNonViewNode *caption, bool player);
    void readHeader(TrmTreeNonView *act, const QString &actFile, const QString &route);
    RouteData readRouteFiles();
    void walkService(TrmTreeNonViewNode *serviceNode, bool player);
    void walkRollingStock(TrmTreeNonViewNode *item, TrmTreeNonViewNode *parent, int counter);
    void walkStockParts(TElementInfo *stock, TrmTreeNonViewNode *stockNode, bool engine);

    std::unique_ptr<TrmTreeNonView> FTreeStruct;
    QList<TElementInfo *> FPlainStruct;
    TActStat FStat;
    std::unique_ptr<TElementInfo> FObjActivity;
    // The hash ignores case (see PathLookupSession for why not noexcept).
    struct FoldedHash
    {
        size_t operator()(const QString &s) const { return foldedCaseHash(s); }
    };
    struct FoldedEqual
    {
        bool operator()(const QString &a, const QString &b) const { return sameFoldedCase(a, b); }
    };
    // File name (case ignored) -> position in FPlainStruct. Node-based
    // tables: emptied for each walk, they keep their buckets.
    std::unordered_map<QString, int, FoldedHash, FoldedEqual> FFileCache;
    std::deque<TElementInfo> FElements; // owns every element (stable addresses)
    TrmTreeNonViewNode *FNodeAct = nullptr;
    TrmTreeNonViewNode *FNodeTraf = nullptr;
    QString FMstsDir;
    QString FRoutePath, FPathPath, FConsistsPath, FTrainPath, FSoundPath;
    // FTrainPath's and FSoundPath's length without their closing separator
    // when they are clean absolute folders, else 0 (for FLookups.locate()).
    qsizetype FTrainClean = 0, FSoundClean = 0;
    bool FQuiet = false;
    TDisplayNameLookup FDisplayName;

    bool FReuse = false;
    ParsedFileCache FTrees; // when reusing: services, paths, consists, rolling stock
    QString FKeptRoute;     // the route FTrees' route-scoped entries belong to
    QHash<QString, std::shared_ptr<RouteData>> FKeptRoutes; // lower-cased route path
    // Paths looked up: for one walk, or for the whole scan when reusing.
    PathLookupSession FLookups;
};
