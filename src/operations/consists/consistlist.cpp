// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/consists/consistlist.h"

#include "activity/consists/consistwalker.h"
#include "core/i18n/messages.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/comparers.h"
#include "core/platform/statussink.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

namespace {
// Milliseconds at most between two runs of the window's events while no progress step falls due.
constexpr qint64 EventsEveryMs = 20;
}

// The shown rows are pointers into m_all's items, so they are dropped as well.
void TConsistList::clear()
{
    m_shown.clear();
    m_all.clear();
}

void TConsistList::refresh(const QString &mstsDir, bool withStat)
{
    clear();
    m_withStat = withStat;
    QStringList namesNotUtf8;
    const QStringList files = consistFilePaths(mstsDir, &namesNotUtf8);
    // A name that is not valid UTF-8 becomes a broken row with only FileName and NameProblem set;
    // Path stays empty, since the file cannot be opened.
    for (const QString &name : std::as_const(namesNotUtf8)) {
        auto item = std::make_unique<TConsistData>();
        item->FileName = name;
        item->Broken = true;
        item->NameProblem = fmt(sNameNotUtf8, name);
        m_all.push_back(std::move(item));
    }
    // With no readable file the list holds only those rows, and the progress bar is never begun.
    if (files.isEmpty()) {
        rebuildShown();
        return;
    }
    StatusSink *sink = statusSink();
    sink->progressBegin(int(files.size()));
    TConsistWalker walker;
    walker.setMstsDir(mstsDir);
    m_all.reserve(m_all.size() + size_t(files.size()));
    int done = 0;
    // The bar moves every tenth file; the window's events also run every few
    // hundredths of a second, so that it stays responsive while slow files
    // (or a busy machine) make ten files take long.
    QElapsedTimer sinceReport;
    sinceReport.start();
    TConsistWalker::StatOptions statOptions;
    statOptions.detail = withStat;
    statOptions.silent = true;
    statOptions.listing = true;
    for (const QString &path : files) {
        auto item = std::make_unique<TConsistData>();
        item->Path = path;
        item->FileName = path.mid(path.lastIndexOf(u'/') + 1);
        // A size of -1 means the walker gave none; then the size comes from QFileInfo, and a
        // negative value is raised to 0.
        qint64 size = -1; // as read by the walker
        try {
            item->Broken = !walker.GetStatistics(path, item->Stat, statOptions, &size);
        } catch (const EConvertError &) {
            // A value that is no number: the consist cannot be read as a
            // whole, so the list shows it broken and goes on.
            item->Broken = true;
        }
        item->Size = std::uint64_t(size >= 0 ? size : std::max<qint64>(QFileInfo(path).size(), 0));
        m_all.push_back(std::move(item));
        // Every tenth file moves the bar and restarts the timer; between those steps the events
        // run once EventsEveryMs has passed. For example, at 8 ms a file, events run after the
        // third file (24 ms), then the bar moves after the tenth.
        if (++done % 10 == 0) {
            sink->progressSet(done);
            sinceReport.restart();
        } else if (sinceReport.hasExpired(EventsEveryMs)) {
            sink->processEvents();
            sinceReport.restart();
        }
    }
    sink->progressEnd();
    // The unreadable names in their places by name, as the folder's order.
    if (!namesNotUtf8.isEmpty())
        std::stable_sort(m_all.begin(), m_all.end(), [](const auto &a, const auto &b) {
            return a->FileName.toLower() < b->FileName.toLower();
        });
    rebuildShown();
}

void TConsistList::setShowBroken(bool on)
{
    m_showBroken = on;
    rebuildShown();
}

bool TConsistList::sortBy(int column)
{
    // The "№" column and columns out of range leave the order as it is and report ascending.
    if (column <= ccNumber || column >= ConsistColumnCount)
        return true;
    const bool asc = m_sort.flip(column);
    TQuickSort::Sort(m_all, TQuickSort::SortComparerCon, column, asc);
    rebuildShown();
    return asc;
}

void TConsistList::rebuildShown()
{
    m_shown.clear();
    for (const auto &item : m_all) {
        // With m_showBroken off every row is shown; with it on, only the broken ones.
        if (!m_showBroken || item->Broken)
            m_shown.append(item.get());
    }
}

QString consistColumnText(const TConsistData &item, int column, int row, bool withStat)
{
    static const QString countPattern = QStringLiteral("###,###");
    static const QString measurePattern = QStringLiteral("###,###0.00");
    switch (column) {
    case ccNumber: return QString::number(row + 1);
    case ccFileName: return item.FileName;
    // Kilobytes, for example 2048 bytes gives 2.0, formatted with the sConsistsFileSize pattern.
    case ccSize: return formatNumber(sConsistsFileSize, double(item.Size) / 1024.0);
    default: break;
    }
    if (!withStat)
        return QString();
    switch (column) {
    case ccCount: return formatNumber(countPattern, item.Stat.totalCount());
    case ccLength: return formatNumber(measurePattern, item.Stat.totalLength());
    case ccMass: return formatNumber(measurePattern, item.Stat.totalWeight());
    case ccAxles: return formatNumber(countPattern, item.Stat.totalAxes());
    case ccScheme: return item.Stat.FSchema;
    default: return QString();
    }
}

// The keys match TConsistColumn from ccFileName (1) to ccScheme (7); the figures compare the sums
// over Stat's vehicle kinds, and key 0 or any other key returns 0.
int TQuickSort::SortComparerCon(const TConsistData &item1, const TConsistData &item2, int key)
{
    using namespace comparers_detail;
    switch (key) {
    case 1: return compareText(item1.FileName, item2.FileName);
    case 2: return compareNumbers(item1.Size, item2.Size);
    case 3: return compareNumbers(sum(item1.Stat.FCount), sum(item2.Stat.FCount));
    case 4: return roundedDifference(sum(item1.Stat.FLength), sum(item2.Stat.FLength));
    case 5: return roundedDifference(sum(item1.Stat.FWeight), sum(item2.Stat.FWeight));
    case 6: return compareNumbers(sum(item1.Stat.FAxes), sum(item2.Stat.FAxes));
    case 7: return compareText(item1.Stat.FSchema, item2.Stat.FSchema);
    default: return 0;
    }
}
