// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The consist manager's list without its window: every consist file of
// TRAINS/CONSISTS with its size, optional statistics and whether it is broken
// (unreadable, or naming rolling stock that does not exist); the shown
// subset (all, or only the broken ones) and sorting by a column. The window
// and velnor-cli show the same rows.

#include "activity/consists/consiststat.h"
#include "core/platform/sortstate.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct TConsistData
{
    QString FileName; // with extension
    QString Path;     // full path as spelled on disk
    bool Broken = false;
    std::uint64_t Size = 0;
    TConsistStat Stat;
    // Set when the file's name is not valid UTF-8: why it cannot be read,
    // opened or moved (FileName shows the name, Path is empty). Broken too.
    QString NameProblem;
};

namespace TQuickSort {
// Consist manager: 1 FileName, 2 Size, 3 cars, 4 length, 5 mass, 6 axles
// (totals over the vehicle kinds of Stat), 7 the scheme text. Length and
// mass compare by their difference rounded to an integer.
int SortComparerCon(const TConsistData &item1, const TConsistData &item2, int key);
} // namespace TQuickSort

// The columns of the list, in order; the figures are columns 3 to 7.
enum TConsistColumn {
    ccNumber = 0,
    ccFileName,
    ccSize,
    ccCount,
    ccLength,
    ccMass,
    ccAxles,
    ccScheme,
    ConsistColumnCount
};

class TConsistList
{
public:
    // Reads every "*.con" of <mstsDir>/TRAINS/CONSISTS, in the order the
    // folder lists them (names without regard to case). One consist walker
    // serves the whole list, so a rolling-stock file shared by many consists
    // is parsed once. With `withStat` the figures are computed; either way a
    // consist is broken when the walker's quiet run fails. Progress goes to
    // statusSink() every 10 files (which lets the window repaint). A missing
    // folder leaves the list empty. A value that must be a number and is not
    // marks that consist broken instead of ending the list. A file whose
    // name is not valid UTF-8 is listed broken, with its NameProblem.
    void refresh(const QString &mstsDir, bool withStat);
    void clear();

    bool withStat() const { return m_withStat; }
    const std::vector<std::unique_ptr<TConsistData>> &all() const { return m_all; }
    // The rows shown, in the full list's order; they point into all().
    const QList<TConsistData *> &shown() const { return m_shown; }

    bool showBroken() const { return m_showBroken; }
    void setShowBroken(bool on);

    // Sorts the full list by `column` (1 to 7), flipping that column's
    // direction first (so the first click sorts ascending), and rebuilds the
    // shown rows. Returns whether the order is now ascending.
    bool sortBy(int column);
    bool ascending(int column) const { return m_sort.ascending(column); }
    // Sorts by a figure the window shows in the column after the list's own
    // (`ConsistColumnCount`), the same way.
    template <typename Figure>
    bool sortByFigure(Figure figure)
    {
        const bool asc = ::sortByFigure(m_all, m_sort, ConsistColumnCount, figure);
        rebuildShown();
        return asc;
    }


private:
    void rebuildShown();

    std::vector<std::unique_ptr<TConsistData>> m_all;
    QList<TConsistData *> m_shown;
    // One more for the window's figure column (sortByFigure).
    SortState m_sort{ConsistColumnCount + 1};
    bool m_showBroken = false;
    bool m_withStat = true;
};

// The text of one cell (row counted from 0 for the "№" column). The figures
// (columns 3 to 7) are empty when `withStat` is false. Size: kilobytes with
// the pattern of sConsistsFileSize; counts "###,###" (0 shows nothing);
// lengths and masses "###,###0.00".
QString consistColumnText(const TConsistData &item, int column, int row, bool withStat);
