// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TfrmConsists: the consist manager. Lists every consist of the installation
// (TConsistList) with its size and, when statInConMan is on, its statistics;
// broken consists are painted light red. Deletes the chosen consists, moves
// the unused ones, opens or reveals a consist and feeds the used-rolling-stock
// window with the focused consist. Its last column counts the activities
// that use each consist, from the shared usage index, filled when the index
// is there without holding the window up. Shown modally by the main window.

#include "operations/consists/consistlist.h"

#include "ui/common/managerframe.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class TUsageIndex;
class TfrmUsedTS;

class TfrmConsists : public ManagerFrame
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
    // The column of the activity counts, after the list's own.
    static constexpr int ccActivities = ConsistColumnCount;
    // How many activities use the consist; -1 while not known.
    int activityCount(const TConsistData *consist) const { return m_usage.value(consist, -1); }
    // Picks an activity of "Activities using it..." (the main window checks it).
    void setCheckActivity(std::function<void(const QString &activity)> check)
    {
        m_checkActivity = std::move(check);
    }
    QString statusText() const;

    void actRefrExecute() override;
    void actStatExecute();
    void actOpenDirExecute() override;
    void actOpenFileExecute();
    void actDelExecute() override;
    void actShowBrokenExecute();
    void actUsedTSExecute();
    void actOrphanedExecute();
    void actUsersExecute();

    QAction *actStat = nullptr;
    QAction *actOpenFile = nullptr;
    QAction *actShowBroken = nullptr;
    QAction *actUsedTS = nullptr;
    QAction *actOrphaned = nullptr;
    QAction *actUsers = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void retranslate();
    void resetRows() override;
    bool listEmpty() const override;
    bool sortList(int column) override;
    void updateActions();
    void selectionChanged() override;
    // The focused consist, or null.
    const TConsistData *focused() const;
    QString consistsDir() const;
    // Counts the activities of every consist aside (nothing without an index).
    void countUsage(const std::shared_ptr<const TUsageIndex> &index);

    TConsistList m_list;
    QPointer<TfrmUsedTS> m_usedTS;
    std::function<void(const TConsistStat &)> m_showStat;
    std::function<void(const QString &)> m_checkActivity;
    QHash<const TConsistData *, int> m_usage;
    int m_listGeneration = 0; // counts refills: late counts of an old list are dropped
    class Model;
    Model *m_model = nullptr;
};
