// SPDX-License-Identifier: GPL-3.0-or-later
#include "activity/walk/activitylist.h"

#include "core/msts/mstspaths.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/comparers.h"
#include "core/platform/pathresolver.h"
#include "core/platform/statussink.h"
#include "text/simisaparser.h"
#include "text/trmtreenonview.h"

#include <QDir>

// Scans an installation's ROUTES folder into two lists owned by TActivityList. One is a TActRoute
// per route folder with its activity count. The other is a heap-held TActData per "*.act" file
// found directly in that route's ACTIVITIES folder. scan() empties both lists first and reports
// one progress step per route through the status sink; with Headers::Read it also calls
// readHeader() on each file to fill the name and description. SortComparerAct orders entries by
// one of four text fields, and fullFileNames() flattens the paths in scan order.
int TQuickSort::SortComparerAct(const TActData &item1, const TActData &item2, int key)
{
    switch (key) {
    case 0: return compareText(item1.FileName, item2.FileName);
    case 1: return compareText(item1.Route, item2.Route);
    case 2: return compareText(item1.Activity, item2.Activity);
    case 3: return compareText(item1.Descr, item2.Descr);
    // Any other key reports every pair as equal.
    default: return 0;
    }
}

void TActivityList::clear()
{
    m_routes.clear();
    m_activities.clear();
}

void TActivityList::scan(const QString &mstsDir, Headers headers)
{
    // Emptied first, so a scan that finds no ROUTES folder leaves empty lists instead of the
    // results of an earlier scan.
    clear();
    const PathLookup routesFolder = lookupPath(joinPath(mstsDir, QStringLiteral("ROUTES")));
    // Anything but a folder (missing, or a plain file) ends the scan before any progress is
    // reported.
    if (routesFolder.kind != PathKind::Folder)
        return;
    const QDir routesDir(routesFolder.path);
    // Hidden and system folders are routes too; sorting ignores case, so "alpha" comes before
    // "Beta".
    const QStringList folders =
        routesDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                            QDir::Name | QDir::IgnoreCase);
    StatusSink *sink = statusSink();
    // The progress range is the number of route folders, and each one takes exactly one step
    // whether or not it holds activities.
    sink->progressBegin(int(folders.size()));
    for (const QString &route : folders) {
        // A route without an ACTIVITIES folder is still listed, with Count left at 0.
        TActRoute entry{route, 0};
        const PathLookup actDir =
            lookupPath(joinPath(routesDir.filePath(route), QStringLiteral("ACTIVITIES")));
        if (actDir.kind == PathKind::Folder) {
            // Name filters match without regard to case: "X.ACT" is an activity too.
            QDir dir(actDir.path);
            dir.setNameFilters({QStringLiteral("*.act")});
            dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
            dir.setSorting(QDir::Name | QDir::IgnoreCase);
            for (const QString &file : dir.entryList()) {
                auto data = std::make_unique<TActData>();
                data->Route = route;
                data->FileName = file;
                data->FullFileName = dir.filePath(file);
                // With Headers::Skip, Activity and Descr stay empty.
                if (headers == Headers::Read)
                    readHeader(*data);
                m_activities.push_back(std::move(data));
                // Count follows the files actually added, so it matches the route's share of
                // m_activities.
                ++entry.Count;
            }
        }
        m_routes.push_back(entry);
        sink->progressStep();
    }
    sink->progressEnd();
}

QStringList TActivityList::fullFileNames() const
{
    QStringList out;
    out.reserve(qsizetype(m_activities.size()));
    for (const auto &a : m_activities)
        out.append(a->FullFileName);
    return out;
}

void TActivityList::readHeader(TActData &data)
{
    // Two values: found by walking down, no index built for them.
    TSIMISAParseMetadata status;
    const std::unique_ptr<TrmTreeNonView> tree = LoadSIMISAFile(
        data.FullFileName, status,
        SIMISALoadOption::CheckSignature | SIMISALoadOption::Report | SIMISALoadOption::LazyIndex);
    // A file that does not load keeps Activity and Descr empty; with Report set, the loader
    // reports the parse error itself.
    if (!tree)
        return;
    auto first = [&](const char16_t *path) {
        const TrmTreeNonViewNode *n = tree->Items()->FindNode(path);
        // A missing node gives an empty string, so a header without Name or Description leaves
        // that field empty.
        return n ? n->ChildText(0) : QString();
    };
    data.Activity = StripQuotes(first(u"/Tr_Activity/Tr_Activity_Header/Name"));
    // Only the description goes through DecodeMSTSString; the name just loses its quotes.
    data.Descr = DecodeMSTSString(first(u"/Tr_Activity/Tr_Activity_Header/Description"));
}
