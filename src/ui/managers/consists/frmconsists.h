#pragma once
// TfrmConsists: the consist manager. Lists every consist of the installation
// (TConsistList) with its size and, when statInConMan is on, its statistics;
// broken consists are painted light red. Deletes the chosen consists, moves
// the unused ones, opens or reveals a consist and feeds the used-rolling-stock
// window with the focused consist. Shown modally by the main window.

#include "operations/consists/consistlist.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QAction;
class QTableView;
class StatusArea;
class QToolBar;
class TfrmUsedTS;
class WindowPlace;

class TfrmConsists : public QDialog
{
    Q_OBJECT
public:
    // `usedTS` is the used-rolling-stock window (not owned; may be null).
    // `showStat` shows a consist's statistics (the main window's information
    // window).
    TfrmConsists(TfrmUsedTS *usedTS, std::function<void(const TConsistStat &)> showStat,
                 QWidget *parent = nullptr);
    ~TfrmConsists() override;

    const TConsistList &list() const { return m_list; }
    QTableView *grid() const { return m_grid; }
    QString statusText() const;

    void actRefrExecute();
    void actStatExecute();
    void actOpenDirExecute();
    void actOpenFileExecute();
    void actDelExecute();
    void actShowBrokenExecute();
    void actUsedTSExecute();
    void actOrphanedExecute();
    // A left click on a column header other than "№" with consists listed.
    void headerClicked(int column);

    QAction *actRefr = nullptr;
    QAction *actStat = nullptr;
    QAction *actOpenDir = nullptr;
    QAction *actOpenFile = nullptr;
    QAction *actDel = nullptr;
    QAction *actShowBroken = nullptr;
    QAction *actUsedTS = nullptr;
    QAction *actOrphaned = nullptr;
    QAction *actSelAll = nullptr;
    QAction *actClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void retranslate();
    void resetRows();
    void updateActions();
    void selectionChanged();
    // The focused consist, or null.
    const TConsistData *focused() const;
    QString consistsDir() const;

    TConsistList m_list;
    QPointer<TfrmUsedTS> m_usedTS;
    std::function<void(const TConsistStat &)> m_showStat;
    bool m_refreshing = false;
    QTableView *m_grid = nullptr;
    class Model;
    Model *m_model = nullptr;
    QToolBar *m_toolBar = nullptr;
    // The refresh and the search for unused consists report here.
    StatusArea *m_status = nullptr;
    WindowPlace *m_place = nullptr;
};
