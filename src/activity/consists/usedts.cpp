// SPDX-License-Identifier: GPL-3.0-or-later
#include "activity/consists/usedts.h"

#include "core/config/appconfigurator.h"
#include "core/msts/mstsvalues.h"
#include "core/i18n/texttables.h"
#include "core/platform/comparers.h"
#include "core/platform/pathresolver.h"
#include "text/simisaparser.h"

#include <memory>

namespace {

// Looks only at the direct children of node, not deeper in the tree, and returns the first whose
// text matches ignoring case, or null when none does.
TrmTreeNonViewNode *childNamed(const TrmTreeNonViewNode *node, QLatin1String name)
{
    for (TrmTreeNonViewNode *c : node->EnumChilds()) {
        if (c->Text().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return nullptr;
}

} // namespace

// A linear scan, so filling a list calls it once per car and the cost grows with the number of
// distinct files already listed.
bool ContainsUsedTS(const TUsedTSList &list, const QString &name)
{
    for (const TUsedTSData &d : list) {
        if (d.DisplayName.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void UsedRollingStockOfConsist(const QString &consistFile, TUsedTSList &list,
                               const QString &mstsDir)
{
    // Returning before list.clear() is what keeps the caller's list intact when the consist file
    // is not found; once it is found, any later failure leaves the list empty.
    const PathLookup found = lookupPath(consistFile);
    if (found.kind != PathKind::File)
        return;
    const QString &onDisk = found.path;
    list.clear();

    TSIMISAParseMetadata status;
    std::unique_ptr<TrmTreeNonView> tree = LoadSIMISAFile(
        onDisk, status, SIMISALoadOption::CheckSignature | SIMISALoadOption::Report);
    if (!tree)
        return;
    const TrmTreeNonViewNode *cfg = tree->Items()->LocateNode(u"/Train/TrainCfg");
    if (!cfg)
        return;

    // Only "Engine" and "Wagon" entries of TrainCfg become rows; every other child is passed over.
    for (TrmTreeNonViewNode *item : cfg->EnumChilds()) {
        TElementType type;
        QLatin1String dataName;
        QLatin1String ext;
        if (item->Text().compare(QLatin1String("Engine"), Qt::CaseInsensitive) == 0) {
            type = etEng;
            dataName = QLatin1String("EngineData");
            ext = QLatin1String(".eng");
        } else if (item->Text().compare(QLatin1String("Wagon"), Qt::CaseInsensitive) == 0) {
            type = etWag;
            dataName = QLatin1String("WagonData");
            ext = QLatin1String(".wag");
        } else {
            continue;
        }
        const TrmTreeNonViewNode *data = childNamed(item, dataName);
        // The data block's first child is the file name and its last child the folder. A block
        // with a single child uses that one text for both, and a block with no child is skipped.
        if (!data || !data->GetFirstChild())
            continue;
        const QString file = StripQuotes(data->GetFirstChild()->Text(), true) + ext;
        const QString dir = StripQuotes(data->GetLastChild()->Text(), true);
        // Duplicates are detected by file name with extension alone, ignoring case. The folder
        // plays no part, so the first occurrence's folder is the one kept.
        if (ContainsUsedTS(list, file))
            continue;
        TUsedTSData entry;
        entry.DisplayName = file;
        entry.DisplayDir = dir;
        // The path is joined with backslashes under mstsDir, then handed to joinMstsPath.
        entry.FileName = joinMstsPath(
            mstsDir, QLatin1String("TRAINS\\TRAINSET\\") + dir + u'\\' + file);
        entry.ElType = type;
        list.append(entry);
    }
}

void UsedRollingStockOfConsist(const QString &consistFile, TUsedTSList &list)
{
    UsedRollingStockOfConsist(consistFile, list, AppConfig.MSTSDir);
}

// Key 2 sorts by the kind's display name and breaks ties by file name. Any other key reports every
// pair as equal.
int TQuickSort::SortComparerUsedTS(const TUsedTSData &item1, const TUsedTSData &item2, int key)
{
    switch (key) {
    case 0:
        return compareText(item1.DisplayName, item2.DisplayName);
    case 1:
        return compareText(item1.DisplayDir, item2.DisplayDir);
    case 2: {
        const int r = compareText(elementTypeName(item1.ElType), elementTypeName(item2.ElType));
        return r != 0 ? r : compareText(item1.DisplayName, item2.DisplayName);
    }
    default:
        return 0;
    }
}
