#include "consistwalker.h"

#include "activity/walk/activitylist.h"
#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/msts/mstspaths.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/pathresolver.h"
#include "text/simisaparser.h"
#include "text/trmtreenonview.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

QString cacheKey(const QString &fileName)
{
    return foldedCase(fileName);
}

bool hasValue(const TrmTreeNonViewNode *node, int index)
{
    return node && index < node->Count();
}

QString valueText(const TrmTreeNonViewNode *node, int index)
{
    return node ? node->ChildText(index) : QString();
}

} // namespace

TConsistWalker::TConsistWalker() : FMstsDir(AppConfig.MSTSDir) {}

TConsistWalker::~TConsistWalker() = default;

void TConsistWalker::Clear()
{
    FCars.clear();
    FFiles.clear();
    FCarLookups.forget();
}

std::shared_ptr<TrmTreeNonView> TConsistWalker::load(const QString &onDisk, bool silent)
{
    SIMISALoadOptions options = SIMISALoadOption::CheckSignature;
    options.setFlag(SIMISALoadOption::Report, !silent);
    return FFiles.load(onDisk, options);
}

bool TConsistWalker::GetStatistics(const QString &FileName, TConsistStat &Stat, bool detail,
                                   bool silent, bool Listing)
{
    const PathLookup consistFile = lookupPath(FileName);
    if (consistFile.kind != PathKind::File)
        return false;
    Stat.FLength.fill(0);
    Stat.FWeight.fill(0);
    Stat.FCount.fill(0);
    Stat.FAxes.fill(0);
    Stat.FSchema.clear();

    // Numbers are read with the point whatever the locale (QString's own
    // conversions), so there is no separator to set and restore.
    QString reading = FileName; // names the file in a conversion error
    try {
        // A consist is read once per call: keeping its tree would only cost
        // memory when a list reads thousands of them.
        SIMISALoadOptions options = SIMISALoadOption::CheckSignature;
        options.setFlag(SIMISALoadOption::Report, !silent);
        TSIMISAParseMetadata status;
        const std::unique_ptr<TrmTreeNonView> consist(
            LoadSIMISAFile(consistFile.path, status, options));
        if (!consist)
            return false;
        const TrmTreeNonViewNode *cfg = consist->Items()->LocateNode(u"/Train/TrainCfg");
        if (!cfg)
            return true;
        const QString trainset = joinPath(joinPath(FMstsDir, QStringLiteral("TRAINS")),
                                          QStringLiteral("TRAINSET"));
        for (const TrmTreeNonViewNode *item : cfg->EnumChilds()) {
            reading = FileName;
            const QString &what = item->Text();
            if (what.compare(QLatin1String("Durability"), Qt::CaseInsensitive) == 0) {
                // A block without its value changes nothing.
                if (hasValue(item, 0))
                    Stat.FDurability = consistDurability(valueText(item, 0));
                continue;
            }
            if (what.compare(QLatin1String("MaxVelocity"), Qt::CaseInsensitive) == 0) {
                if (hasValue(item, 0))
                    Stat.FMaxVelocity = velocityKmh(valueText(item, 0));
                if (hasValue(item, 1))
                    Stat.FMaxAcceleration = consistAcceleration(valueText(item, 1));
                continue;
            }
            const bool engine = what.compare(QLatin1String("Engine"), Qt::CaseInsensitive) == 0;
            if (!engine && what.compare(QLatin1String("Wagon"), Qt::CaseInsensitive) != 0)
                continue;
            const TrmTreeNonViewNode *data =
                item->FindPathNode(engine ? u"EngineData" : u"WagonData");
            if (!data)
                continue;
            const QString name = StripQuotes(valueText(data, 0), true);
            // A single value names both the file and its folder.
            const QString folder =
                StripQuotes(valueText(data, data->Count() >= 2 ? 1 : 0), true);
            const QString path =
                joinPath(joinMstsPath(trainset, folder),
                         fromMstsPath(name) + (engine ? QStringLiteral(".eng") : QStringLiteral(".wag")));
            // Cars are shared by many consists: each one is looked up, and
            // its file parsed, once per walker (until Clear()).
            TCar &car = FCars[path];
            if (!car.located) {
                car.located = true;
                car.path = FCarLookups.locate(path, &car.exists, 0, false);
            }
            if (!car.exists) {
                if (!silent && CallbackTrainsetMissing)
                    CallbackTrainsetMissing(path);
                return false;
            }
            if (!detail)
                continue;
            if (!car.parsed) {
                car.parsed = true;
                car.tree = load(car.path, silent);
            }
            if (!car.tree)
                return Listing;
            reading = car.path;
            AddCarToStat(Stat, *car.tree, name, item->FindPathNode(u"Flip") != nullptr);
        }
    } catch (const EConvertError &e) {
        throw EConvertError(reading + QStringLiteral(": ") + e.message());
    }
    return true;
}

QStringList TConsistWalker::GetUsedConsists()
{
    TActWalker walker;
    walker.setMstsDir(FMstsDir);
    // The walks follow the services only: the consist a service names is all
    // the list needs, so the consist files themselves are not parsed (an
    // activity walk with consists on would parse each of them, for nothing
    // here). The names and paths are the ones such a walk gives its consist
    // elements. Services and route data shared by many activities are parsed
    // once for the whole scan.
    walker.CheckSet = TCheckElementSet{ceServices};
    walker.setReuseAcrossWalks(true);

    if (CallbackSearchGetAct)
        CallbackSearchGetAct();
    TActivityList list;
    list.scan(FMstsDir);
    const QStringList activities = list.fullFileNames();
    if (CallbackSearchUsedPrep)
        CallbackSearchUsedPrep(int(activities.size()));
    Clear();

    // The consists folder as spelled on disk (as given when it is missing).
    const QString consistsDir =
        lookupPath(joinPath(joinPath(FMstsDir, QStringLiteral("TRAINS")), QStringLiteral("CONSISTS")))
            .path +
        u'/';

    QStringList result;
    QSet<QString> seen; // case-folded paths in result
    // Consist name as a service writes it -> its full path; met before means
    // already in the result, so most services cost one lookup.
    QHash<QString, QString> pathOfName;
    for (const QString &act : activities) {
        walker.Clear();
        walker.WalkFile(act);
        for (const TElementInfo *el : walker.StructPlain()) {
            if (el->ElType != etService || !el->FileData)
                continue;
            const TrmTreeNonViewNode *cfg =
                el->FileData->Items()->FindNode(u"/Service_Definition/Train_Config");
            const QString name = StripQuotes(valueText(cfg, 0));
            if (pathOfName.contains(name))
                continue;
            // Found: the spelling on disk; missing: where it is expected.
            const QString path = consistsDir + name + QStringLiteral(".con");
            const QString located = lookupPath(path).path;
            pathOfName.insert(name, located);
            const QString key = cacheKey(located);
            if (!seen.contains(key)) {
                seen.insert(key);
                result.append(located);
            }
        }
        walker.Clear();
        if (CallbackSearchUsed)
            CallbackSearchUsed();
    }
    Clear();
    std::sort(result.begin(), result.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return result;
}

QStringList consistFilePaths(const QString &mstsDir)
{
    QStringList result;
    const PathLookup dir = lookupPath(
        joinPath(joinPath(mstsDir, QStringLiteral("TRAINS")), QStringLiteral("CONSISTS")));
    if (dir.kind != PathKind::Folder)
        return result;
    QDir consists(dir.path);
    // "*.con" as the platform's file search matches it: without regard to case.
    consists.setNameFilters({QStringLiteral("*.con")});
    consists.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    consists.setSorting(QDir::Name | QDir::IgnoreCase);
    const QStringList names = consists.entryList();
    result.reserve(names.size());
    for (const QString &name : names)
        result.append(consists.filePath(name));
    return result;
}

QStringList TConsistWalker::GetOrphanedConsists()
{
    QSet<QString> used;
    for (const QString &path : GetUsedConsists())
        used.insert(cacheKey(path));
    QStringList result;
    for (const QString &path : consistFilePaths(FMstsDir)) {
        if (!used.contains(cacheKey(path)))
            result.append(path);
    }
    return result;
}
