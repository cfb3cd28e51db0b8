// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TfrmTrainset: the rolling-stock manager. Lists the folders of
// TRAINS/TRAINSET (TTrainsetList) with display names, sizes and counts;
// folders without an .eng or .wag file directly inside are light green and
// hidden unless "show all" is on. Copies the list, opens a folder, deletes
// folders and backs them up one archive per folder. Shown modally by the
// main window; the list is built again whenever the window becomes active
// from another of the program's windows (message boxes excepted).

#include "operations/trainsets/trainsetlist.h"

#include "ui/common/managerframe.h"

#include <QStringList>

#include <functional>
#include <optional>

class QAction;

class TfrmTrainset : public ManagerFrame
{
    Q_OBJECT
public:
    explicit TfrmTrainset(QWidget *parent = nullptr);
    ~TfrmTrainset() override;

    const TTrainsetList &list() const { return m_list; }
    QString statusText() const;
    QString noteText() const; // the second status panel
    bool backingUp() const { return m_backingUp; }

    void actRefrExecute() override;
    void actBackupExecute();
    void actDelExecute() override;
    void actOpenDirExecute() override;
    void actCopyExecute();
    void actShowAllExecute();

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

    TTrainsetList m_list;
    bool m_backingUp = false;
    bool m_closing = false;
    bool m_rebuildOnActivate = false; // another of our windows took the focus
    class Model;
    Model *m_model = nullptr;
};
