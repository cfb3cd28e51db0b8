// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sorting of the program's lists. TQuickSort::Sort sorts a list in place by
// one column with a comparer; each list's comparer lives with the list's
// owner, in the same namespace (TQuickSort::SortComparerMain beside the
// walker's element list, SortComparerAct beside the activity list,
// SortComparerCon beside the consist list, and so on). Comparers return a
// negative number, zero or a positive number (ascending order); descending
// order inverts the result. Texts compare locale-aware and without regard to
// case; a column a comparer does not know makes every pair equal.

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

} // namespace comparers_detail

namespace TQuickSort {

namespace detail {
template <typename List, typename Cmp>
void quickSort(List &list, Cmp &cmp, qsizetype lo, qsizetype hi);
}

    // Sorts a window's list in place (records, pointers or owning pointers;
    // or row numbers with a comparer that looks them up) by one column with
    // a list's comparer; descending inverts the comparer. A quicksort
    // over the whole list, the middle element of each range as pivot, so rows
    // equal by the column may change places.
    //   TQuickSort::Sort(ShowData, TQuickSort::SortComparerRep, column, asc);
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
