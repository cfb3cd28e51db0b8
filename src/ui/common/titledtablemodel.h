#pragma once
// A table model whose column titles are set from the window texts (and set
// again on a language change); its columns are its titles. Subclasses give
// the rows and their data.

#include <QAbstractTableModel>
#include <QStringList>

class TitledTableModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setTitles(const QStringList &titles)
    {
        const bool changed = titles.size() != m_titles.size();
        if (changed)
            beginResetModel();
        m_titles = titles;
        if (changed)
            endResetModel();
        else
            emit headerDataChanged(Qt::Horizontal, 0, qMax(0, int(m_titles.size()) - 1));
    }
    int columnCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : int(m_titles.size());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_titles.size())
            return m_titles.at(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QStringList m_titles;
};
