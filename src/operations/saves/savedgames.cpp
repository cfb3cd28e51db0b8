// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/saves/savedgames.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/i18n/datetimefmt.h"
#include "core/msts/mstspaths.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/comparers.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <unordered_map>
#include <utility>

namespace {

QDirIterator entries(const QString &dir, QDir::Filters kind)
{
    // Hidden and system entries count, as the file system lists them.
    return QDirIterator(dir, kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A byte of a name that is not valid UTF-8, as FolderEntry shows it.
const QRegularExpression &invalidByte()
{
    // Matches a backslash, "x" and two lowercase hex digits, the form FolderEntry uses for each
    // byte that is not UTF-8.
    static const QRegularExpression byte(QStringLiteral("\\\\x[0-9a-f]{2}"));
    return byte;
}

// Months from the oldest; a month that cannot be (13) after the others.
int compareMonths(TrmTreeNonViewNode *a, TrmTreeNonViewNode *b)
{
    const auto *da = static_cast<const TSavedData *>(a->Data());
    const auto *db = static_cast<const TSavedData *>(b->Data());
    // Valid month dates sort before invalid ones; equal or both invalid dates fall back to the
    // node text.
    const bool va = da->SaveDate.isValid(), vb = db->SaveDate.isValid();
    if (va != vb)
        return va ? -1 : 1;
    if (va && da->SaveDate != db->SaveDate)
        return da->SaveDate < db->SaveDate ? -1 : 1;
    return compareText(a->Text(), b->Text());
}

// The entries of `dir` in the order every listing shows them.
std::vector<FolderEntry> entriesByName(const QString &dir)
{
    std::vector<FolderEntry> entries = folderEntries(dir);
    sortByName(entries);
    return entries;
}

} // namespace

// What one scan walks over: every save directly in a subfolder of SAVES, in
// the order of every listing (sortByName), with the existence of its activity.
struct TSavedGames::Scan
{
    // The scan stores everything in the owner: its data objects, counters, name problems and
    // activity cache.
    TSavedGames &owner;
    // Activity as spelt -> exists, for the folder being scanned.
    QHash<QString, bool> exists;

    template <typename OnFolder, typename OnSave>
    void run(OnFolder onFolder, OnSave onSave)
    {
        // Forgotten first so every scan reads the ACTIVITIES folders again rather than trusting a
        // list from an earlier scan.
        owner.forgetActivities();
        if (owner.m_msts.isEmpty())
            return;
        // An empty resolved path means no SAVES folder was found, and the scan then yields
        // nothing.
        const QString saves = resolvePath(joinPath(owner.m_msts, QStringLiteral("SAVES")));
        if (saves.isEmpty() || !QFileInfo(saves).isDir())
            return;
        TSavedGameName name;
        for (const FolderEntry &folder : entriesByName(saves)) {
            if (folder.kind != PathKind::Folder)
                continue;
            const QString &route = folder.name;
            const QString folderPath = saves + u'/' + route;
            // Keyed by activity as spelt only, so it is cleared per route: one activity name can
            // exist in one route and be missing in another.
            exists.clear();
            onFolder(route);
            for (const FolderEntry &entry : entriesByName(folderPath)) {
                if (entry.kind != PathKind::File)
                    continue;
                const QString &fileName = entry.name;
                const QString filePath = folderPath + u'/' + fileName;
                // A name that is not valid UTF-8 is read as shown or, when
                // that makes its activity too long, with one character for
                // each byte it shows as \xNN.
                if (!ParseSavedGameName(fileName, &name) &&
                    (!entry.nameNotUtf8 ||
                     !ParseSavedGameName(QString(fileName).replace(invalidByte(), QStringLiteral("?")),
                                         &name)))
                    continue;
                // One ActivityExists call per distinct spelling in the folder; later saves of that
                // activity reuse the answer.
                auto it = exists.constFind(name.activity);
                if (it == exists.constEnd())
                    it = exists.insert(name.activity, owner.ActivityExists(route, name.activity));
                TSavedData *d = owner.make();
                d->ItemType = sitFile;
                d->ImIndexCol = d->ImIndexExp = savedimages::File;
                d->SaveDate = name.time();
                d->Valid = name.valid;
                d->FileExt = name.ext;
                d->RouteDir = route;
                d->ActivityExists = *it;
                // A name that is not UTF-8 gets no path and no size, so it cannot be opened, and
                // its problem is also collected in NameProblems.
                if (entry.nameNotUtf8) {
                    d->NameProblem = fmt(sNameNotUtf8, filePath);
                    owner.NameProblems.append(d->NameProblem);
                } else {
                    d->FileSize = QFileInfo(filePath).size();
                    d->FilePath = filePath;
                }
                // Counts every save that parsed, broken ones included; both scans return this
                // count.
                ++owner.StatTotalFiles;
                // The callback receives the file's data already filled and decides where it goes.
                onSave(name, fileName, d);
            }
        }
    }
};

TSavedGames::TSavedGames(const QString &mstsDir) : m_msts(mstsDir)
{
    // Nothing looks the saves up by path.
    m_tree.SetLazyIndex(true);
    // Lookups by path are never made, so both trees skip building their index.
    m_shown.SetLazyIndex(true);
}

TSavedGames::~TSavedGames() = default;

void TSavedGames::setMstsDir(const QString &dir)
{
    // Cleared before switching so no node or data of the previous installation survives.
    Clear();
    m_msts = dir;
}

TSavedData *TSavedGames::make()
{
    return &m_owned.emplace_back();
}

void TSavedGames::Clear()
{
    // The shown tree goes first, since it holds nodes pointing at data owned by m_owned, which is
    // freed last.
    m_shown.Items()->Clear();
    m_tree.Items()->Clear();
    m_list.clear();
    m_owned.clear();
    StatTotalFiles = 0;
    NameProblems.clear();
}

void TSavedGames::forgetActivities() const
{
    // The activity cache is cleared from const methods as well, so ShowTree and the scans can
    // force a fresh read.
    m_activities.clear();
}

int TSavedGames::ScanTree()
{
    Clear();
    TrmTreeNonViewNodes *nodes = m_tree.Items();
    TrmTreeNonViewNode *folder = nullptr;
    // Activity (case ignored) -> node, in the folder being scanned.
    struct FoldedHash
    {
        size_t operator()(const QString &s) const { return foldedCaseHash(s); }
    };
    struct FoldedEqual
    {
        bool operator()(const QString &a, const QString &b) const { return sameFoldedCase(a, b); }
    };
    // Case is folded, so "Abc" and "ABC" share one activity node, which keeps the spelling met
    // first.
    std::unordered_map<QString, TrmTreeNonViewNode *, FoldedHash, FoldedEqual> activities;
    // (activity node, year * 100 + month) -> month node.
    QHash<std::pair<TrmTreeNonViewNode *, int>, TrmTreeNonViewNode *> months;
    std::vector<TrmTreeNonViewNode *> activityOrder;
    Scan scan{*this, {}};
    scan.run(
        [&](const QString &route) {
            TSavedData *d = make();
            d->ItemType = sitFolder;
            d->ImIndexCol = savedimages::FolderCol;
            d->ImIndexExp = savedimages::FolderExp;
            d->RouteDir = route;
            folder = nodes->AddChildObject(nullptr, route, d);
            activities.clear();
        },
        [&](const TSavedGameName &name, const QString &fileName, TSavedData *file) {
            // Taken by reference: a name not yet seen inserts nullptr, which the next lines
            // replace with a new node.
            TrmTreeNonViewNode *&activity = activities[name.activity];
            if (!activity) {
                TSavedData *d = make();
                d->ItemType = sitActivity;
                d->ImIndexCol = d->ImIndexExp = savedimages::Activity;
                d->ActivityOrPath = name.activity;
                d->RouteDir = file->RouteDir;
                d->ActivityExists = file->ActivityExists;
                activity = nodes->AddChildObject(folder, name.activity, d);
                activityOrder.push_back(activity);
            }
            TrmTreeNonViewNode *&month = months[{activity, name.year * 100 + name.month}];
            if (!month) {
                TSavedData *d = make();
                d->ItemType = sitPeriod;
                d->ImIndexCol = d->ImIndexExp = savedimages::Month;
                d->SaveDate = name.monthStart();
                d->RouteDir = file->RouteDir;
                month = nodes->AddChildObject(activity, name.monthText(fileName), d);
            }
            // In the tree a file's ActivityOrPath is its full path (empty for a name that is not
            // UTF-8).
            file->ActivityOrPath = file->FilePath;
            nodes->AddChildObject(month, fileName, file);
        });
    // Sorting once at the end orders as sorting after every save would:
    // months by date, the files of each month by name (the text tree's text
    // order). A single node needs no sorting; most months hold one save.
    for (TrmTreeNonViewNode *activity : activityOrder) {
        // Activities whose months have more than one node sort by compareMonths; files of each
        // month sort by their text.
        if (activity->Count() > 1)
            m_tree.CustomSort(activity, false, compareMonths);
        for (TrmTreeNonViewNode *month : activity->EnumChilds())
            if (month->Count() > 1)
                m_tree.TextSort(month, false);
    }
    return StatTotalFiles;
}

int TSavedGames::ScanList()
{
    Clear();
    Scan scan{*this, {}};
    scan.run([](const QString &) {},
             [&](const TSavedGameName &name, const QString &, TSavedData *file) {
                 // In the list ActivityOrPath holds the activity name instead of the path.
                 file->ActivityOrPath = name.activity;
                 m_list.push_back(file);
             });
    return StatTotalFiles;
}

bool TSavedGames::ActivityExists(const QString &route, const QString &activity) const
{
    // The free run always counts as existing, whatever the ACTIVITIES folder holds.
    if (isExploreActivity(activity))
        return true;
    // Cached per route with the route's case folded, so each route's folder is listed only once
    // per scan.
    const QString routeKey = foldedCase(route);
    auto it = m_activities.constFind(routeKey);
    if (it == m_activities.constEnd()) {
        QStringList names;
        const QString dir = resolvePath(joinPath(
            m_msts, QStringLiteral("ROUTES/") + route + QStringLiteral("/ACTIVITIES")));
        // A missing ACTIVITIES folder caches an empty list, so every activity of that route counts
        // as missing.
        if (!dir.isEmpty()) {
            for (QDirIterator files = entries(dir, QDir::Files); files.hasNext();) {
                files.next();
                const QString name = files.fileName();
                if (name.endsWith(QLatin1String(".act"), Qt::CaseInsensitive))
                    names.append(foldedCase(name));
            }
        }
        it = m_activities.insert(routeKey, names);
    }
    // {activity}*.act: the name starts with the activity and ends with ".act"
    // after it (the activity's characters are taken literally).
    const QString wanted = foldedCase(activity);
    for (const QString &name : *it) {
        // The length test keeps ".act" after the prefix: for "abc", "abcdef.act" (10 ≥ 7) and
        // "abc.act" (7 ≥ 7) match, while "ab.act" does not start with it.
        if (name.size() >= wanted.size() + 4 && name.startsWith(wanted))
            return true;
    }
    return false;
}

const TrmTreeNonView &TSavedGames::ShowTree(bool brokenOnly)
{
    // Rebuilt on every call; the full tree is returned as it is when broken saves are not asked
    // for.
    m_shown.Items()->Clear();
    if (!brokenOnly)
        return m_tree;
    TrmTreeNonViewNodes *out = m_shown.Items();
    // Existence is read from disk again, so activities added or deleted since the scan show their
    // current state.
    forgetActivities();
    for (TrmTreeNonViewNode *folder : TrmTreeNonViewNode::ChildRange(m_tree.Items()->GetFirstNode())) {
        // The shown tree shares data with m_tree, so the existence updated below also shows in the
        // full tree; every route node is copied, even one with nothing broken.
        TrmTreeNonViewNode *f = out->AddChildObject(nullptr, folder->Text(), folder->Data());
        for (TrmTreeNonViewNode *activity : folder->EnumChilds()) {
            auto *a = static_cast<TSavedData *>(activity->Data());
            a->ActivityExists = ActivityExists(a->RouteDir, a->ActivityOrPath);
            // An existing activity keeps only its saves with impossible dates.
            const bool whole = !a->ActivityExists;
            TrmTreeNonViewNode *an = nullptr;
            for (TrmTreeNonViewNode *month : activity->EnumChilds()) {
                TrmTreeNonViewNode *mn = nullptr;
                for (TrmTreeNonViewNode *file : month->EnumChilds()) {
                    auto *d = static_cast<TSavedData *>(file->Data());
                    d->ActivityExists = a->ActivityExists;
                    // Valid saves of an existing activity are left out; activity and month nodes
                    // are created only with their first kept file, so no empty branch appears.
                    if (!whole && d->Valid)
                        continue;
                    if (!an)
                        an = out->AddChildObject(f, activity->Text(), a);
                    if (!mn)
                        mn = out->AddChildObject(an, month->Text(), month->Data());
                    out->AddChildObject(mn, file->Text(), d);
                }
            }
        }
    }
    return m_shown;
}

QList<TSavedData *> TSavedGames::ShowList(bool brokenOnly) const
{
    QList<TSavedData *> rows;
    rows.reserve(qsizetype(m_list.size()));
    for (TSavedData *d : m_list) {
        // The list keeps the existence found at scan time; nothing here reads the disk again.
        if (!brokenOnly || d->broken())
            rows.append(d);
    }
    return rows;
}

void TSavedGames::SortList(int column, bool ascending)
{
    // Sorts m_list in place, so later ShowList calls return rows in that order.
    TQuickSort::Sort(m_list, TQuickSort::SortComparerSaves, column, ascending);
}

void TSavedGames::CollectFiles(const TrmTreeNonViewNode *node, QStringList &paths)
{
    if (!node)
        return;
    const auto *d = static_cast<const TSavedData *>(node->Data());
    // Depth first: a route, activity or month node yields every save below it, and a save that is
    // not UTF-8 adds an empty path that DeleteFiles drops.
    if (d && d->ItemType == sitFile)
        paths.append(FileOf(d));
    for (TrmTreeNonViewNode *child : node->EnumChilds())
        CollectFiles(child, paths);
}

namespace {

QString dateText(const QDateTime &t)
{
    return t.isValid() ? FormatDateTimeShort(t) : QString();
}

QString sizeText(qint64 bytes)
{
    return formatNumber(sConsistsFileSize, double(bytes) / 1024.0);
}

} // namespace

QString TSavedGames::TreeText(const TrmTreeNonViewNode *node, int column)
{
    const auto *d = node ? static_cast<const TSavedData *>(node->Data()) : nullptr;
    if (!d)
        return {};
    const bool file = d->ItemType == sitFile;
    switch (column) {
    // Other nodes show their number of direct children, e.g. a month node "03.2011 (2)".
    case 0: return file ? node->Text() : fmt(QStringLiteral("%s (%d)"), node->Text(), node->Count());
    case 1: return file ? dateText(d->SaveDate) : QString();
    case 2: return file ? sizeText(d->FileSize) : QString();
    case 3: return file ? d->FileExt : QString();
    // Only activity nodes show existence; route, month and file rows leave the column empty.
    case 4: return d->ItemType == sitActivity ? ExistsText(d->ActivityExists) : QString();
    default: return {};
    }
}

QString TSavedGames::ListText(const TSavedData *d, int column)
{
    if (!d)
        return {};
    switch (column) {
    case 0: return d->RouteDir;
    case 1: return d->ActivityOrPath;
    case 2: return dateText(d->SaveDate);
    case 3: return sizeText(d->FileSize);
    case 4: return d->FileExt;
    case 5: return ExistsText(d->ActivityExists);
    default: return {};
    }
}

QString TSavedGames::FileOf(const TSavedData *data)
{
    return data ? data->FilePath : QString();
}

TSavedGames::DeleteResult TSavedGames::DeleteFiles(const QStringList &paths) const
{
    DeleteResult result;
    // The recycle text goes into the question only when deleting to the trash; otherwise a single
    // space fills that place.
    const QString where = AppConfig.delToRec ? sActDelToRec : QStringLiteral(" ");
    if (prompter()->question(fmt(sConsistsDel, where), PromptButtons::YesNo, PromptAnswer::No)
        != PromptAnswer::Yes)
        return result;
    result.asked = true;
    QStringList unique = paths;
    // Choosing a month and one of its files lists that file twice; one shell call gets each path
    // once.
    unique.removeDuplicates();
    unique.removeAll(QString()); // saves whose names cannot be named
    ShellOptions options;
    options.insideDir = m_msts;
    // The trash choice comes from AppConfig, and insideDir keeps the deletion inside the
    // installation folder.
    result.shell = shell()->deleteFiles(unique, AppConfig.delToRec, options);
    return result;
}

int TQuickSort::SortComparerSaves(const TSavedData &item1, const TSavedData &item2, int key)
{
    switch (key) {
    case 0: return compareText(item1.RouteDir, item2.RouteDir);
    case 1: return compareText(item1.ActivityOrPath, item2.ActivityOrPath);
    case 2: return compareNumbers(item1.SaveDate, item2.SaveDate);
    case 3: return compareNumbers(item1.FileSize, item2.FileSize);
    case 4: return compareText(item1.FileExt, item2.FileExt);
    case 5: return compareNumbers(int(item1.ActivityExists), int(item2.ActivityExists));
    default: return 0;
    }
}
