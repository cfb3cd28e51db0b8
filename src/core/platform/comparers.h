#pragma once
// Sorting of the program's lists. TQuickSort::Sort sorts a list in place by
// one column with a comparer; each list's comparer lives with the list's
// owner, in the same namespace (TQuickSort::SortComparerMain beside the
// walker's element list, SortComparerAct beside the activity list, and so on).
// Comparers return a negative number, zero or a positive number (ascending
// order); descending order inverts the result. Texts compare locale-aware and
// without regard to case; a column a comparer does not know makes every pair
// equal.
//
// The comparers below are written over the field names of records that no
// list of this layer holds yet (consists, packages, rolling stock, reports,
// file pickers, saved games): each owner instantiates one with its record and
// takes it over when it lands.

#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <numeric>

// Locale-aware (the default QLocale), case-insensitive text order.
int compareText(const QString &a, const QString &b);

template <typename T>
constexpr int compareNumbers(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

namespace comparers_detail {

template <typename Array>
auto sum(const Array &a)
{
    return std::accumulate(std::begin(a), std::end(a), decltype(a[0] + a[0])(0));
}

// The difference rounded to an integer: values closer than half a unit are
// equal. Clamped, so a huge difference keeps its sign.
inline int roundedDifference(double a, double b)
{
    const double d = std::round(a - b);
    if (!(d == d))
        return 0;
    return int(std::clamp(d, double(INT_MIN), double(INT_MAX)));
}

template <typename T>
const T &deref(const T &item) { return item; }
template <typename T>
const T &deref(T *item) { return *item; }
template <typename T>
const T &deref(const T *item) { return *item; }
template <typename T>
const T &deref(const std::unique_ptr<T> &item) { return *item; }

// What a partition compares with: a copy of a record (records move while the
// range is partitioned), the address of a pointed-to one (those stay put).
template <typename T>
T pivotOf(const T &item) { return item; }
template <typename T>
const T *pivotOf(const std::unique_ptr<T> &item) { return item.get(); }

// The name part of a package-relative path (either separator).
inline QString namePart(const QString &path)
{
    const qsizetype sep = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(sep + 1);
}

} // namespace comparers_detail

namespace TQuickSort {

namespace detail {
template <typename List, typename Cmp>
void quickSort(List &list, Cmp &cmp, qsizetype lo, qsizetype hi);
}

    // Sorts a window's list in place (records, pointers or owning pointers;
    // or row numbers with a comparer that looks them up) by one column with
    // one of the comparers below; descending inverts the comparer. A quicksort
    // over the whole list, the middle element of each range as pivot, so rows
    // equal by the column may change places.
    //   TQuickSort::Sort(ShowData, TQuickSort::SortComparerRep<TSyntaxCheckData>, column, asc);
    template <typename List, typename Cmp>
    void Sort(List &list, Cmp comparer, int key, bool ascending)
    {
        using comparers_detail::deref;
        auto cmp = [&](const auto &a, const auto &b) {
            const int c = comparer(deref(a), deref(b), key);
            return ascending ? c : -c;
        };
        detail::quickSort(list, cmp, 0, qsizetype(list.size()) - 1);
    }

    // Consist manager: 1 FileName, 2 Size, 3 cars, 4 length, 5 mass, 6 axles
    // (totals over the vehicle kinds of Stat), 7 the scheme text. Length and
    // mass compare by their difference rounded to an integer.
    template <typename TConsistData>
    int SortComparerCon(const TConsistData &item1, const TConsistData &item2, int key)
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

    // Package installer: 0 the name part of FileRelName, 1 FileRelName,
    // 2 FileSize, 3 FileExists plus FileDiff (new, same, different).
    template <typename TAPKElem>
    int SortComparerInstaller(const TAPKElem &item1, const TAPKElem &item2, int key)
    {
        using namespace comparers_detail;
        switch (key) {
        case 0: return compareText(namePart(item1.FileRelName), namePart(item2.FileRelName));
        case 1: return compareText(item1.FileRelName, item2.FileRelName);
        case 2: return compareNumbers(item1.FileSize, item2.FileSize);
        case 3:
            return compareNumbers(int(item1.FileExists) + int(item1.FileDiff),
                                  int(item2.FileExists) + int(item2.FileDiff));
        default: return 0;
        }
    }

    // Rolling-stock manager: 1 Name, 2 MapText, 3 Size, 4 TotalFiles,
    // 5 EngFiles, 6 WagFiles.
    template <typename TTrainsetData>
    int SortComparerPS(const TTrainsetData &item1, const TTrainsetData &item2, int key)
    {
        switch (key) {
        case 1: return compareText(item1.Name, item2.Name);
        case 2: return compareText(item1.MapText, item2.MapText);
        case 3: return compareNumbers(item1.Size, item2.Size);
        case 4: return compareNumbers(item1.TotalFiles, item2.TotalFiles);
        case 5: return compareNumbers(item1.EngFiles, item2.EngFiles);
        case 6: return compareNumbers(item1.WagFiles, item2.WagFiles);
        default: return 0;
        }
    }

    // Syntax report: 0 FileName, 1 Result.
    template <typename TSyntaxCheckData>
    int SortComparerRep(const TSyntaxCheckData &item1, const TSyntaxCheckData &item2, int key)
    {
        switch (key) {
        case 0: return compareText(item1.FileName, item2.FileName);
        case 1: return compareText(item1.Result, item2.Result);
        default: return 0;
        }
    }

    // Directory tree window: 0 FileName.
    template <typename TFileList>
    int SortComparerTree(const TFileList &item1, const TFileList &item2, int key)
    {
        return key == 0 ? compareText(item1.FileName, item2.FileName) : 0;
    }

    // Saved games: 0 Data2 (route), 1 Data1 (activity), 2 SaveDate (oldest
    // first), 3 FileSize, 4 FileExt, 5 Data3 (the activity exists).
    template <typename TSavedData>
    int SortComparerSaves(const TSavedData &item1, const TSavedData &item2, int key)
    {
        switch (key) {
        case 0: return compareText(item1.Data2, item2.Data2);
        case 1: return compareText(item1.Data1, item2.Data1);
        case 2: return compareNumbers(item1.SaveDate, item2.SaveDate);
        case 3: return compareNumbers(item1.FileSize, item2.FileSize);
        case 4: return compareText(item1.FileExt, item2.FileExt);
        case 5: return compareNumbers(int(item1.Data3), int(item2.Data3));
        default: return 0;
        }
    }

namespace detail {
template <typename List, typename Cmp>
void quickSort(List &list, Cmp &cmp, qsizetype lo, qsizetype hi)
{
        using std::swap;
        while (lo < hi) {
            qsizetype i = lo, j = hi;
            const auto pivot = comparers_detail::pivotOf(list[(lo + hi) / 2]);
            do {
                while (cmp(list[i], pivot) < 0)
                    ++i;
                while (cmp(list[j], pivot) > 0)
                    --j;
                if (i <= j) {
                    swap(list[i], list[j]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            // Recurse into the smaller part, loop over the larger.
            if (j - lo < hi - i) {
                quickSort(list, cmp, lo, j);
                lo = i;
            } else {
                quickSort(list, cmp, i, hi);
                hi = j;
            }
        }
}
} // namespace detail

} // namespace TQuickSort
