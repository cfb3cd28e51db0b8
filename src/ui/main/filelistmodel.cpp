// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/filelistmodel.h"

#include "activity/walk/actwalker.h"
#include "core/platform/comparers.h"
#include "core/i18n/texttables.h"
#include "ui/common/rowcolors.h"
#include "ui/common/uiicons.h"
#include "ui/common/windowtexts.h"

#include <QHash>


#include <utility>

// Presents the walker's flat element list as a four-column table without copying it. m_order maps
// each row to a position in that list, so sorting permutes only m_order and leaves the list
// untouched. setList() resets the model and sets the mapping to identity, and elementAt() resolves
// a row through it; elements() and data() read through elementAt(). sortRows() carries the view's
// persistent indexes across a reordering by matching element pointers. data() gives display text,
// tooltips that carry parse errors, a presence icon and a row background for each element.
TMainListModel::TMainListModel(QObject *parent) : QAbstractTableModel(parent) {}

void TMainListModel::setList(const QList<TElementInfo *> *list)
{
    beginResetModel();
    m_list = list;
    m_order.clear();
    // With a null list the mapping stays empty, so the model shows no rows.
    if (list) {
        m_order.resize(list->size());
        // Identity mapping: row i shows list position i until sortRows() reorders it.
        for (int i = 0; i < m_order.size(); ++i)
            m_order[i] = i;
    }
    endResetModel();
}

TElementInfo *TMainListModel::elementAt(int row) const
{
    // Null for a row outside the mapping or when no list is set.
    if (!m_list || row < 0 || row >= m_order.size())
        return nullptr;
    const int pos = m_order.at(row);
    // Positions are only rebuilt by setList(), so if the list has shrunk since then a stale
    // position yields null rather than reading past the end.
    return pos < m_list->size() ? m_list->at(pos) : nullptr;
}

QList<TElementInfo *> TMainListModel::elements() const
{
    QList<TElementInfo *> result;
    result.reserve(m_order.size());
    for (int row = 0; row < m_order.size(); ++row) {
        // Rows whose element cannot be resolved are skipped, so the result may be shorter than
        // rowCount().
        if (TElementInfo *el = elementAt(row))
            result.append(el);
    }
    return result;
}

int TMainListModel::compare(const TElementInfo *a, const TElementInfo *b, int column)
{
    return TQuickSort::SortComparerMain(*a, *b, column);
}

void TMainListModel::sortRows(int column, bool descending)
{
    // Fewer than two rows cannot change order, so no layout change is announced.
    if (!m_list || m_order.size() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes (selection, current row) are remembered by element pointer, because their
    // row numbers are about to change.
    const QModelIndexList before = persistentIndexList();
    QVector<TElementInfo *> keep;
    keep.reserve(before.size());
    for (const QModelIndex &i : before)
        keep.append(elementAt(i.row()));

    // The comparator gets list positions taken from m_order and compares the elements at them; the
    // last argument asks for ascending order, hence !descending.
    TQuickSort::Sort(
        m_order,
        [this](int x, int y, int key) { return compare(m_list->at(x), m_list->at(y), key); },
        column, !descending);

    QHash<const TElementInfo *, int> rowOf;
    for (int r = 0; r < m_order.size(); ++r)
        rowOf.insert(elementAt(r), r);
    QModelIndexList after;
    after.reserve(before.size());
    for (int k = 0; k < before.size(); ++k) {
        // An element that is not found gets an invalid index; a found one keeps its old column at
        // its new row.
        const int row = rowOf.value(keep.at(k), -1);
        after.append(row < 0 ? QModelIndex() : index(row, before.at(k).column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TMainListModel::refreshAll()
{
    // An empty model has no valid range to report, so only the header is refreshed.
    if (!m_order.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_order.size()) - 1, ColumnCount - 1));
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int TMainListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

int TMainListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TMainListModel::data(const QModelIndex &index, int role) const
{
    const TElementInfo *el = elementAt(index.row());
    if (!el)
        return {};
    // Only the name, path and type columns have text; the presence column shows an icon instead.
    const auto text = [el](int column) -> QString {
        switch (column) {
        case colName: return el->Name;
        case colPath: return el->FileName;
        case colType: return elementTypeName(el->ElType);
        default: return QString();
        }
    };
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == colExists ? QVariant() : QVariant(text(index.column()));
    case Qt::ToolTipRole:
        // A file that does not parse says why wherever the pointer rests.
        if (el->ParseError.isEmpty())
            return index.column() == colExists ? QVariant() : QVariant(text(index.column()));
        // With a parse error the presence cell's tooltip is the error alone, and every other cell
        // shows its text, a blank line, then the error.
        if (index.column() == colExists)
            return el->ParseError;
        return QString(text(index.column()) + QStringLiteral("\n\n") + el->ParseError);
    case Qt::DecorationRole:
        if (index.column() != colExists)
            return {};
        // A missing file always shows the absent mark; a present file shows the unparsed mark only
        // when ParseError is set.
        if (!el->Exists)
            return uiicons::icon(uiicons::Absent);
        return uiicons::icon(el->ParseError.isEmpty() ? uiicons::Present : uiicons::Unparsed);
    case Qt::BackgroundRole:
        return elementRowBrush(el);
    default:
        return {};
    }
}

QVariant TMainListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Both tables are indexed by Column, so their order must follow the enum.
    static const char *const keys[ColumnCount] = {"TfrmMain.VSTList.col0", "TfrmMain.VSTList.col1",
                                                  "TfrmMain.VSTList.col2", "TfrmMain.VSTList.col3"};
    static const char *const fallback[ColumnCount] = {"Found", "File", "Path", "Type"};
    if (section < 0 || section >= ColumnCount)
        return {};
    return windowtexts::text(keys[section], QLatin1String(fallback[section]));
}

Qt::ItemFlags TMainListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Rows can be selected but never edited.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
