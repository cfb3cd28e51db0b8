// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The activity chooser: lists the activities of every route of the current
// installation from their headers and says which one the user chose
// (activityChosen); the main window checks it. A modeless tool window created once at start; the
// main window's actCAct shows and hides it. It stays glued to the main
// window's sides when moved close to them.

#include "activity/walk/activitylist.h"
#include "core/platform/sortstate.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QAction;
class TActListModel;
class WindowPlace;

class TfrmAct : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAct(QWidget *mainWindow);
    ~TfrmAct() override;

    // Rereads every route (each showing does it, and "Refresh").
    void ReadActivities();
    // Applies the route box and "show all" to the full list.
    void Refilter();
    // Sorts by a column (flips its direction) and refilters.
    void SortBy(int column);
    // Chooses the focused row: hands it to the main window, then closes the
    // window when the settings say so.
    void actUpdExecute();

    // The shown activities, in row order.
    QList<const TActData *> shownActivities() const;
    int routeActivityCount(int routeIndex) const;
    bool busy() const { return m_busy; }

signals:
    // The user chose an activity.
    void activityChosen(const TActData &activity);
    // Busy state or visibility changed: commands that depend on it follow.
    void stateChanged();
    // The user closed the window.
    void closedByUser();

public:

    QComboBox *cboRoute = nullptr;
    QCheckBox *chkAll = nullptr;
    QTableView *grdAct = nullptr;
    QLabel *lblCnt = nullptr;
    // The activities the last reading passed over; hidden when none was.
    QLabel *lblSkipped = nullptr;
    QPushButton *cmdRefr = nullptr;
    QPushButton *cmdChoose = nullptr;
    QPushButton *cmdOK = nullptr;
    QAction *actUpd = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void retranslate();
    void updateCount();
    void showPassedOver();
    void setControlsEnabled(bool on);
    void freeLists();
    void writePlace();
    void glue();
    void keepOnScreen();

    QWidget *m_main;
    TActivityList m_list;
    QList<const TActData *> m_shown;
    SortState m_sort{4, false}; // the first sort by a column is descending
    TActListModel *m_model = nullptr;
    WindowPlace *m_place = nullptr;
    bool m_busy = false;
    bool m_placeRead = false;
    QString m_lastChosen;
    // The last reading's files passed over: how many, and the parser's messages.
    int m_passedOverCount = 0;
    QString m_passedOver;
};
