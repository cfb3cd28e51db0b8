#pragma once
// A table view whose incremental search matches the start of one column's
// text (over the shorter of the two, case ignored), whatever column has the
// focus; typed keys build up while they come quickly, as in the base class.

#include <QElapsedTimer>
#include <QTableView>

class PrefixSearchView : public QTableView
{
public:
    PrefixSearchView(int searchColumn, QWidget *parent = nullptr)
        : QTableView(parent), m_column(searchColumn)
    {
    }

    void keyboardSearch(const QString &search) override;

private:
    int m_column;
    QString m_typed;
    QElapsedTimer m_timer;
};
