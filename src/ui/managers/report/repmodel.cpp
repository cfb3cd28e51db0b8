#include "ui/managers/report/repmodel.h"

#include "core/msts/sharedcolors.h"
#include "core/platform/comparers.h"
#include "ui/common/uiicons.h"

#include <QColor>
#include <QDir>

namespace {
// The background of an OK row.
constexpr QRgb clCreamRow = 0xFFFFFBF0; // RGB 255, 251, 240
} // namespace

void TRepModel::setListData(TSyntaxCheckList rows)
{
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

void TRepModel::sortBy(int column, bool descending)
{
    beginResetModel();
    TQuickSort::Sort(ListData, TQuickSort::SortComparerRep<TSyntaxCheckData>, column, !descending);
    rebuildShowData();
    endResetModel();
}

void TRepModel::rebuildShowData()
{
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
    return parent.isValid() ? 0 : shownCount();
}

int TRepModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TRepModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= shownCount())
        return {};
    const TSyntaxCheckData &row = shown(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: // the whole text where the column cuts it
        return index.column() == colFile ? QDir::toNativeSeparators(row.FileName) : row.Result;
    case Qt::DecorationRole:
        if (index.column() == colFile)
            return uiicons::icon(row.IsOK ? uiicons::Present : uiicons::Absent);
        return {};
    case Qt::BackgroundRole:
        return QColor::fromRgb(row.IsOK ? clCreamRow : clMissingRow);
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    default:
        return {};
    }
}

QVariant TRepModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < ColumnCount)
        return m_titles[section];
    return {};
}

void TRepModel::setColumnTitles(const QString &file, const QString &result)
{
    m_titles[colFile] = file;
    m_titles[colResult] = result;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}
