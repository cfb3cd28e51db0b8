// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved-games manager: the saves of the current installation as a tree
// (route folder, activity, month, file) or as a sortable list, only the
// broken ones on demand, deleting the selected saves, opening a save or its
// folder. Modal; the main window's actSaves (F10) creates, shows and
// destroys it. The scan and the models are TSavedGames (operations/saves).

#include "core/platform/sortstate.h"
#include "core/config/appconfigurator.h"
#include "operations/saves/savedgames.h"

#include <QDialog>
#include <QList>


class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QStackedWidget;
class QTableView;
class QTreeView;
class TSavesListModel;
class TSavesTreeModel;
class WindowPlace;

class TfrmSaves : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSaves(QWidget *parent = nullptr);
    ~TfrmSaves() override;

    // Empties the views and the models, then scans for the current mode.
    void Refresh();
    // Fills the visible view from the models (show-broken applied).
    void ShowData();
    // Sorts the list by a column, flipping its direction (first ascending).
    void SortBy(int column);
    // The saves the selection of the visible view stands for, in order.
    QStringList SelectedFiles() const;

    void actDelExecute();
    void actOpenFileExecute();
    void actOpenDirExecute();
    void SetViewMode(TSaveViewMode mode);

    const TSavedGames &saves() const { return m_saves; }
    const QList<TSavedData *> &ShowDataList() const { return m_shownList; }

    QTreeView *VST = nullptr;
    QTableView *VSTList = nullptr;
    QAction *actRefr = nullptr;
    QAction *actOpenFile = nullptr;
    QAction *actOpenDir = nullptr;
    QAction *actDel = nullptr;
    QAction *actShowBroken = nullptr;
    QAction *actExpand = nullptr;
    QAction *actCollapse = nullptr;
    QAction *actViewTree = nullptr;
    QAction *actViewPlain = nullptr;
    QAction *actClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createActions();
    void createViews();
    void retranslate();
    void updateActions();
    void updateCount();
    void keepOneLevel();
    // The path of the one selected save, or empty.
    QString singleFile() const;
    bool treeMode() const { return AppConfig.savesViewMode != svmList; }

    TSavedGames m_saves;
    QList<TSavedData *> m_shownList;
    SortState SortOrder{TSavedGames::ListColumns};
    TSavesTreeModel *m_treeModel = nullptr;
    TSavesListModel *m_listModel = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_count = nullptr;
    QMenu *m_popup = nullptr;
    QActionGroup *m_modes = nullptr;
    WindowPlace *m_place = nullptr;
    bool m_scanning = false;
    bool m_scannedOnce = false;
    bool m_keepingLevel = false;
};
