// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the report window's list: every record of a check (ListData,
// owned) and the ones shown (ShowData, all or only the failing ones, in
// ListData's order). Columns: 0 the file with the present or absent mark,
// 1 the result; OK rows cream, failing rows in the missing colour.

#include "operations/checks/syntaxcheckdata.h"

#include "ui/common/titledtablemodel.h"

class TRepModel : public TitledTableModel
{
    Q_OBJECT
public:
    explicit TRepModel(QObject *parent = nullptr);

    enum Column { colFile, colResult, ColumnCount };

    void setListData(TSyntaxCheckList rows);
    const TSyntaxCheckList &listData() const { return ListData; }
    // Only the failing rows (actInvalid) or all.
    void setOnlyInvalid(bool only);
    bool onlyInvalid() const { return m_onlyInvalid; }
    // Sorts ListData in place by a column and shows it again.
    void sortBy(int column, bool ascending);

    // The shown row's record.
    const TSyntaxCheckData &shown(int row) const { return ListData.at(ShowData.at(row)); }
    int shownCount() const { return int(ShowData.size()); }
    // The shown records, in order (copies: a re-save or a copy works on them
    // while the list may be sorted again).
    TSyntaxCheckList shownRows() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The column titles in the current language.
    void retranslate();

private:
    void rebuildShowData();

    TSyntaxCheckList ListData;
    QList<int> ShowData; // indices into ListData
    bool m_onlyInvalid = false;
};
