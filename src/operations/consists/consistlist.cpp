#include "operations/consists/consistlist.h"

#include "activity/consists/consistwalker.h"
#include "core/i18n/messages.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/comparers.h"
#include "core/platform/statussink.h"

#include <QFileInfo>

#include <algorithm>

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
    for (const QString &name : std::as_const(namesNotUtf8)) {
        auto item = std::make_unique<TConsistData>();
        item->FileName = name;
        item->Broken = true;
        item->NameProblem = fmt(sNameNotUtf8, name);
        m_all.push_back(std::move(item));
    }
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
    TConsistWalker::StatOptions statOptions;
    statOptions.detail = withStat;
    statOptions.silent = true;
    statOptions.listing = true;
    for (const QString &path : files) {
        auto item = std::make_unique<TConsistData>();
        item->Path = path;
        item->FileName = path.mid(path.lastIndexOf(u'/') + 1);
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
        if (++done % 10 == 0)
            sink->progressSet(done);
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
    if (column <= ccNumber || column >= ConsistColumnCount)
        return true;
    bool &asc = m_ascending[size_t(column)];
    asc = !asc;
    TQuickSort::Sort(m_all, TQuickSort::SortComparerCon<TConsistData>, column, asc);
    rebuildShown();
    return asc;
}

void TConsistList::rebuildShown()
{
    m_shown.clear();
    for (const auto &item : m_all) {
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
