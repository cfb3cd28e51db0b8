// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <vector>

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

QStringView valueView(const TrmTreeNonViewNode *node, int index)
{
    const TrmTreeNonViewNode *value = node->Child(index);
    return value ? value->TextView() : QStringView();
}

} // namespace

TConsistWalker::TConsistWalker() : FMstsDir(AppConfig.MSTSDir) {}

TConsistWalker::~TConsistWalker() = default;

void TConsistWalker::Clear()
{
    FCars.clear();
    FCarSlots.clear();
    FCarFiles.clear();
    FCarLookups.forget();
    FCarLookups.endRun();
    FLookupBase.clear();
    FListings.clear();
    FTrainsetLooked = false;
}

bool TConsistWalker::GetStatistics(const QString &FileName, TConsistStat &Stat,
                                   const StatOptions &statOptions, qint64 *fileSize)
{
    const bool detail = statOptions.detail;
    const bool silent = statOptions.silent;
    const bool Listing = statOptions.listing;
    if (fileSize)
        *fileSize = -1;
    SIMISALoadOptions options = SIMISALoadOption::CheckSignature;
    options.setFlag(SIMISALoadOption::Report, !silent);
    // A consist is read once per call: keeping its tree would only cost
    // memory when a list reads thousands of them.
    TSIMISAParseMetadata status;
    std::unique_ptr<TrmTreeNonView> consist;
    if (!openFirst(FileName, options, status, consist)) {
        const PathLookup consistFile = lookupPath(FileName);
        if (consistFile.kind != PathKind::File)
            return false;
        consist = LoadSIMISAFile(consistFile.path, status, options);
    }
    if (fileSize)
        *fileSize = status.FileSize;
    Stat.FLength.fill(0);
    Stat.FWeight.fill(0);
    Stat.FCount.fill(0);
    Stat.FAxes.fill(0);
    Stat.FSchema.clear();

    // Numbers are read with the point whatever the locale (QString's own
    // conversions), so there is no separator to set and restore.
    const QString *reading = &FileName; // names the file in a conversion error
    try {
        if (!consist)
            return false;
        const TrmTreeNonViewNode *cfg = consist->Items()->FindNode(u"/Train/TrainCfg");
        if (!cfg)
            return true;
        // Block names are told apart by their length before their letters.
        const auto named = [](const QString &text, QStringView name) {
            return text.size() == name.size() && sameFoldedCase(text, name);
        };
        for (const TrmTreeNonViewNode *item : cfg->EnumChilds()) {
            reading = &FileName;
            const QString &what = item->Text();
            if (named(what, u"Durability")) {
                // A block without its value changes nothing.
                if (hasValue(item, 0))
                    Stat.FDurability = consistDurability(valueText(item, 0));
                continue;
            }
            if (named(what, u"MaxVelocity")) {
                if (hasValue(item, 0))
                    Stat.FMaxVelocity = velocityKmh(valueText(item, 0));
                if (hasValue(item, 1))
                    Stat.FMaxAcceleration = consistAcceleration(valueText(item, 1));
                continue;
            }
            const bool engine = named(what, u"Engine");
            if (!engine && !named(what, u"Wagon"))
                continue;
            const TrmTreeNonViewNode *data =
                item->FindPathNode(engine ? u"EngineData" : u"WagonData");
            if (!data)
                continue;
            const QStringView name = StripQuotes(valueView(data, 0), true);
            // A single value names both the file and its folder.
            const QStringView folder = StripQuotes(valueView(data, data->Count() >= 2 ? 1 : 0), true);
            // Cars are shared by many consists: each one is looked up, and
            // its file parsed, once per walker (until Clear()). The key is
            // the car as the consist spells it; its path is built only the
            // first time.
            TCar &car = findCar(folder, name, engine);
            if (!car.located) {
                car.located = true;
                car.name = name.toString();
                const QString folderText = folder.toString();
                const QString file = fromMstsPath(car.name) +
                                     (engine ? QStringLiteral(".eng") : QStringLiteral(".wag"));
                car.spelled = joinPath(joinMstsPath(trainsetFolderOf(FMstsDir), folderText), file);
                locateCar(car, fromMstsPath(folderText), file);
            }
            if (!car.file) {
                if (!silent && CallbackTrainsetMissing)
                    CallbackTrainsetMissing(car.spelled);
                return false;
            }
            if (!detail)
                continue;
            TCarFile &file = *car.file;
            if (!file.read || (!file.parses && !silent && !file.reported)) {
                TSIMISAParseMetadata carStatus;
                const std::unique_ptr<TrmTreeNonView> tree(LoadSIMISAFile(car.path, carStatus, options));
                takeCarFile(file, tree.get(), options);
            }
            if (!file.parses)
                return Listing;
            reading = &car.path;
            if (!file.convertError.isEmpty())
                throw EConvertError(file.convertError);
            TWagonInfo one = file.figures;
            one.Name = car.name;
            one.Flip = item->FindPathNode(u"Flip") != nullptr;
            AddCarToStat(Stat, one);
        }
    } catch (const EConvertError &e) {
        throw EConvertError(*reading + QStringLiteral(": ") + e.message());
    }
    return true;
}

// Opens a file as named when the name is clean and absolute: most names spell
// their file as it is on disk, and an open that succeeds tells that it exists
// without a status call. False when the name is not such a path or the file
// could not be opened so (it is then to be looked for without regard to
// case); otherwise the tree (nullptr when it does not parse) and its status,
// reported as `options` ask.
bool TConsistWalker::openFirst(const QString &path, SIMISALoadOptions options,
                               TSIMISAParseMetadata &status, std::unique_ptr<TrmTreeNonView> &tree)
{
    if (!isCleanAbsolutePath(path))
        return false;
    tree = LoadSIMISAFile(path, status, options & ~SIMISALoadOptions(SIMISALoadOption::Report));
    if (status.FileError)
        return false;
    if (options.testFlag(SIMISALoadOption::Report))
        ReportSIMISAStatus(path, status);
    return true;
}

TConsistWalker::TCar &TConsistWalker::findCar(QStringView folder, QStringView name, bool engine)
{
    FCarKey.resize(0); // keeps its storage
    FCarKey.append(folder).append(QChar(0)).append(name).append(QChar(engine ? u'e' : u'w'));
    const auto hash = quint32(qHash(FCarKey));
    if (FCars.size() * 2 >= FCarSlots.size()) {
        std::vector<TCarSlot> grown(std::max<size_t>(1024, FCarSlots.size() * 2));
        const size_t mask = grown.size() - 1;
        for (const TCarSlot &slot : FCarSlots) {
            if (slot.place == 0)
                continue;
            size_t i = slot.hash & mask;
            while (grown[i].place != 0)
                i = (i + 1) & mask;
            grown[i] = slot;
        }
        FCarSlots = std::move(grown);
    }
    const size_t mask = FCarSlots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        TCarSlot &slot = FCarSlots[i];
        if (slot.place == 0) {
            slot = {hash, quint32(FCars.size() + 1)};
            TCar &car = FCars.emplace_back();
            car.key = FCarKey;
            return car;
        }
        if (slot.hash == hash) {
            TCar &car = FCars[slot.place - 1];
            if (car.key == FCarKey)
                return car;
        }
    }
}

void TConsistWalker::locateCar(TCar &car, const QString &folder, const QString &file)
{
    // Nearly every car is one folder and one file name below the rolling-stock
    // folder: both are found in listings taken once per walker, with the
    // answers a lookup would give, and without a status call per car.
    const auto plainName = [](const QString &s) {
        return !s.isEmpty() && !s.contains(u'/') && s != u"." && s != u"..";
    };
    if (plainName(folder) && plainName(file) && isCleanAbsolutePath(car.spelled)) {
        if (!FTrainsetLooked) {
            FTrainsetLooked = true;
            const PathLookup trainset = lookupPath(trainsetFolderOf(FMstsDir));
            if (trainset.kind == PathKind::Folder)
                FListings.setFolder(trainset.path);
        }
        if (!FListings.folder().isEmpty()) {
            car.path = car.spelled; // where it would be
            const FolderEntry *dir = FListings.find(folder);
            if (!dir || dir->kind != PathKind::Folder)
                return;
            const FolderEntry *entry = FListings.findIn(*dir, file);
            if (!entry || entry->kind != PathKind::File)
                return;
            car.path = FListings.folder() % u'/' % dir->name % u'/' % entry->name;
            car.file = &FCarFiles[car.path]; // spellings of one file share it
            return;
        }
    }
    // A file met before under this very spelling is known to be there.
    if (auto known = FCarFiles.find(car.spelled); known != FCarFiles.end()) {
        car.path = car.spelled;
        car.file = &known->second;
        return;
    }
    if (FLookupBase != FMstsDir) {
        // Cars lie below the installation: looked up from there, their
        // folders listed once.
        FCarLookups.beginRun(FMstsDir);
        FLookupBase = FMstsDir;
    }
    bool exists = false;
    car.path = FCarLookups.locate(car.spelled, &exists, 0, false);
    if (exists)
        car.file = &FCarFiles[car.path]; // spellings of one file share it
}

void TConsistWalker::takeCarFile(TCarFile &file, const TrmTreeNonView *tree,
                                 SIMISALoadOptions options)
{
    file.read = true;
    file.reported = options.testFlag(SIMISALoadOption::Report);
    file.parses = tree != nullptr;
    if (!tree)
        return;
    try {
        file.figures = CarFigures(*tree);
    } catch (const EConvertError &e) {
        file.convertError = e.message();
    }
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
        lookupPath(consistsFolderOf(FMstsDir))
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

QStringList consistFilePaths(const QString &mstsDir, QStringList *namesNotUtf8)
{
    QStringList result;
    const PathLookup dir = lookupPath(
        consistsFolderOf(mstsDir));
    if (dir.kind != PathKind::Folder)
        return result;
    // "*.con" as the platform's file search matches it: without regard to
    // case; in the order of every listing.
    std::vector<FolderEntry> entries;
    for (FolderEntry &e : folderEntries(dir.path)) {
        if (e.kind == PathKind::File && e.name.endsWith(QLatin1String(".con"), Qt::CaseInsensitive))
            entries.push_back(std::move(e));
    }
    sortByName(entries);
    result.reserve(qsizetype(entries.size()));
    const QString prefix = dir.path + u'/';
    for (const FolderEntry &e : entries) {
        if (!e.nameNotUtf8)
            result.append(prefix + e.name);
        else if (namesNotUtf8)
            namesNotUtf8->append(e.name);
    }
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
