// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/report/repmodel.h"

#include "ui/common/sharedcolors.h"
#include "core/platform/comparers.h"
#include "ui/common/uiicons.h"

#include <QColor>
#include <QDir>

TRepModel::TRepModel(QObject *parent) : TitledTableModel(parent)
{
    retranslate();
}

void TRepModel::setListData(TSyntaxCheckList rows)
{
    // The reset brackets tell the views that every row and index may have changed.
    beginResetModel();
    ListData = std::move(rows);
    rebuildShowData();
    endResetModel();
}

void TRepModel::setOnlyInvalid(bool only)
{
    beginResetModel();
    m_onlyInvalid = only;
    rebuildShowData();
    endResetModel();
}

void TRepModel::sortBy(int column, bool ascending)
{
    beginResetModel();
    // ListData itself is reordered, so ShowData must be rebuilt: its old indices would point at
    // other records. The filter stays as it was.
    TQuickSort::Sort(ListData, TQuickSort::SortComparerRep, column, ascending);
    rebuildShowData();
    endResetModel();
}

void TRepModel::rebuildShowData()
{
    // ShowData holds indices in ListData order; e.g. with rows OK, failing, OK and only failures
    // wanted, it becomes {1}.
    ShowData.clear();
    for (int i = 0; i < ListData.size(); ++i)
        if (!m_onlyInvalid || !ListData.at(i).IsOK)
            ShowData.append(i);
}

TSyntaxCheckList TRepModel::shownRows() const
{
    TSyntaxCheckList rows;
    rows.reserve(ShowData.size());
    for (const int i : ShowData)
        rows.append(ListData.at(i));
    return rows;
}

int TRepModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : shownCount();
}

QVariant TRepModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= shownCount())
        return {};
    const TSyntaxCheckData &row = shown(index.row());
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip gives the same text as the cell, in full.
    case Qt::ToolTipRole: // the whole text where the column cuts it
        return index.column() == colFile ? QDir::toNativeSeparators(row.FileName) : row.Result;
    case Qt::DecorationRole:
        if (index.column() == colFile)
            return uiicons::icon(row.IsOK ? uiicons::Present : uiicons::Absent);
        return {};
    case Qt::BackgroundRole:
        // Both columns take the row's colour, and the text is forced to black to stay readable on
        // it.
        return QColor::fromRgb(row.IsOK ? clCreamRow : clMissingRow);
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    default:
        return {};
    }
}

void TRepModel::retranslate()
{
    translateTitles(QStringLiteral("TfrmRep.lvRep.col"), {"File", "Result"});
}
