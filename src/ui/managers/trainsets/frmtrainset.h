// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TfrmTrainset: the rolling-stock manager. Lists the folders of
// TRAINS/TRAINSET (TTrainsetList) with display names, sizes and counts;
// folders without an .eng or .wag file directly inside are light green and
// hidden unless "show all" is on. Copies the list, opens a folder, deletes
// folders and backs them up one archive per folder. Shown modally by the
// main window; the list is built again whenever the window becomes active
// from another of the program's windows (message boxes excepted). Its last
// column counts the activities that use anything in each folder, from the
// shared usage index, filled without holding the window up.

#include "operations/trainsets/trainsetlist.h"

#include "ui/common/managerframe.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class TUsageIndex;

class TfrmTrainset : public ManagerFrame
{
    Q_OBJECT
public:
    explicit TfrmTrainset(QWidget *parent = nullptr);
    ~TfrmTrainset() override;

    const TTrainsetList &list() const { return m_list; }
    // The column of the activity counts, after the list's own.
    static constexpr int tcActivities = TrainsetColumnCount;
    // How many activities use the folder; -1 while not known.
    int activityCount(const TTrainsetData *folder) const { return m_usage.value(folder, -1); }
    // Picks an activity of "Activities using it..." (the main window checks it).
    void setCheckActivity(std::function<void(const QString &activity)> check)
    {
        m_checkActivity = std::move(check);
    }
    QString statusText() const;
    QString noteText() const; // the second status panel
    bool backingUp() const { return m_backingUp; }

    void actRefrExecute() override;
    void actBackupExecute();
    void actDelExecute() override;
    void actOpenDirExecute() override;
    void actCopyExecute();
    void actShowAllExecute();
    void actUsersExecute();

    // Asks the archive-parameters dialog for one folder. Tests replace it.
    TTrainsetBackupAsk askBackup;
    // The archiver of a backup; by default the one found for RarDir.
    std::function<TArchiver()> findArchiver;

    // What the last backup chose.
    QString BackupDir;
    QString comment;
    bool chkToAll = false;

    QAction *actBackup = nullptr;
    QAction *actCopy = nullptr;
    QAction *actShowAll = nullptr;
    QAction *actUsers = nullptr;

protected:
    bool event(QEvent *event) override;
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
    QList<int> selectedRows() const;
    std::optional<TTrainsetBackupChoice> askWithDialog(const TTrainsetData &row, bool multiple);
    // Counts the activities of every folder aside (nothing without an index).
    void countUsage(const std::shared_ptr<const TUsageIndex> &index);
    QString folderOf(const TTrainsetData &row) const;

    TTrainsetList m_list;
    bool m_backingUp = false;
    bool m_closing = false;
    bool m_rebuildOnActivate = false; // another of our windows took the focus
    std::function<void(const QString &)> m_checkActivity;
    QHash<const TTrainsetData *, int> m_usage;
    int m_listGeneration = 0; // counts refills: late counts of an old list are dropped
    class Model;
    Model *m_model = nullptr;
};
