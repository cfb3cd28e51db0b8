#pragma once
// TfrmTrainset: the rolling-stock manager. Lists the folders of
// TRAINS/TRAINSET (TTrainsetList) with display names, sizes and counts;
// folders without an .eng or .wag file directly inside are light green and
// hidden unless "show all" is on. Copies the list, opens a folder, deletes
// folders and backs them up one archive per folder. Shown modally by the
// main window; the list is built again whenever the window becomes active
// from another of the program's windows (message boxes excepted).

#include "operations/trainsets/trainsetlist.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QTableView;
class QToolBar;
class StatusArea;
class WindowPlace;

class TfrmTrainset : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTrainset(QWidget *parent = nullptr);
    ~TfrmTrainset() override;

    const TTrainsetList &list() const { return m_list; }
    QTableView *grid() const { return m_grid; }
    QString statusText() const;
    QString noteText() const; // the second status panel
    bool backingUp() const { return m_backingUp; }

    void actRefrExecute();
    void actBackupExecute();
    void actDelExecute();
    void actOpenDirExecute();
    void actCopyExecute();
    void actShowAllExecute();
    // A left click on a column header other than "№" with folders listed.
    void headerClicked(int column);

    // Asks the archive-parameters dialog for one folder. Tests replace it.
    TTrainsetBackupAsk askBackup;
    // The archiver of a backup; by default the one found for RarDir.
    std::function<TArchiver()> findArchiver;

    // What the last backup chose.
    QString BackupDir;
    QString comment;
    bool chkToAll = false;

    QAction *actRefr = nullptr;
    QAction *actBackup = nullptr;
    QAction *actDel = nullptr;
    QAction *actOpenDir = nullptr;
    QAction *actSelAll = nullptr;
    QAction *actCopy = nullptr;
    QAction *actShowAll = nullptr;
    QAction *actClose = nullptr;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void retranslate();
    void resetRows();
    void updateActions();
    void selectionChanged();
    QList<int> selectedRows() const;
    std::optional<TTrainsetBackupChoice> askWithDialog(const TTrainsetData &row, bool multiple);

    TTrainsetList m_list;
    bool m_refreshing = false;
    bool m_backingUp = false;
    bool m_closing = false;
    bool m_rebuildOnActivate = false; // another of our windows took the focus
    QTableView *m_grid = nullptr;
    class Model;
    Model *m_model = nullptr;
    QToolBar *m_toolBar = nullptr;
    StatusArea *m_status = nullptr;
    WindowPlace *m_place = nullptr;
};
