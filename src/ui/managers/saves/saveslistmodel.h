#pragma once
// The saved-games list view's model over the window's shown rows (no copies):
// one row per save, TSavedGames::ListText for the columns, broken saves
// (activity missing or an impossible date) on light red.

#include <QAbstractTableModel>
#include <QList>

class TSavedData;

class TSavesListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // `rows` stays the window's; call reset() after it changed.
    explicit TSavesListModel(const QList<TSavedData *> *rows, QObject *parent = nullptr);

    void reset();
    void refreshAll();
    TSavedData *rowData(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const QList<TSavedData *> *m_rows;
};
