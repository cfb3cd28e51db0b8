// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: owns the activity walker and with it the open activity,
// shows it in the activity view (file list and structure), or the tree of a
// single opened file, and holds the program's features as command sets
// (maincommands.h), each with its actions and enable rule; every rule runs
// on selection changes and on a short idle timer.
//
// The session (velnorapp.h) runs the configuration's start-up steps first;
// a window created after a failed one is not shown and writes no settings.
// Destruction writes the settings and the window's place.

#include "core/db/querylog.h"
#include "ui/main/activityview.h"
#include "ui/main/languagemenu.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QTableView;
class QTimer;
class QTreeView;
class StatusArea;
class WaitCursor;
class TActWalker;
class TActivityCommands;
class TBackupCommands;
class TConsistStatCommands;
class TDebugCommands;
class TElementInfo;
class TFileCheckCommands;
class TMainCommands;
class TMainListModel;
class TStockCommands;
class TStructModel;
class TTimeTableCommands;
class TUsageCommands;
class TVNDatabase;
class TrmCustomTreeNonView;
class TfrmAct;
class WindowPlace;
struct TActData;

// How the session starts the window.
struct TMainWindowSetup
{
    bool configured = true;      // every start-up step passed: the window is shown
    bool connectDatabase = true; // off in tests that need no database
    QString startFile;           // "velnor FILE", opened by OpenStartFile
};

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(const TMainWindowSetup &setup = {}, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // False when a start-up check failed: the program ends without showing it.
    bool ShowMainForm() const { return m_showMainForm; }

    // The file of "velnor FILE", once the window shows: an activity is
    // checked as if chosen in the chooser, any other file opens in the
    // structure view (a package never gets here: it ran the installer alone).
    void OpenStartFile();
    QString startFile() const { return m_startFile; }

    // The activity chooser (created after this window; not owned).
    void setChooser(TfrmAct *chooser);
    TfrmAct *chooser() const;

    // Checks an activity and shows it in both views. An activity that
    // cannot be read leaves the views empty and the status saying so.
    // Refused while a check runs (as are OpenFile and dropFiles): the walk
    // lets events run and must keep what it walks.
    void ControlAct(const TActData &ActData);
    // Checks the activity file at `path` as if chosen in the chooser.
    void checkActivityFile(const QString &path);
    // Opens any MSTS file into the structure view (the activity is closed
    // when it parses; kept when it does not).
    void OpenFile(const QString &FileName);
    // True while a check walks an activity.
    bool walking() const { return m_walking; }
    // True while a long command (a file check, a rename, a deletion, packing)
    // runs: the commands that would interfere are off.
    bool busy() const { return m_busy; }
    // Switches the language (1 RUSSIAN, 2 ENGLISH), stores it and says that a
    // restart completes the change.
    void SetAppLang(int Lang);
    // Files dropped on the window: one is opened; more than one only warns.
    void dropFiles(const QStringList &files);

    // The status area is the process's StatusSink while the window lives.
    StatusArea *statusArea() const { return m_status; }
    QString statusText(int panel) const;
    void ClearActivity();

    // Evaluates every enable rule now (also run on selection changes and on
    // an idle timer).
    void updateActions();

    // The element list in row order (the activity is open when not empty).
    QList<TElementInfo *> elementList() const { return pgcMain->elements(); }
    bool activityOpen() const { return pgcMain->activityOpen(); }
    // The open activity's element file (as the walk names it); empty when
    // none is open.
    QString openActivityFile() const;
    // Whether the open activity is one of the activities of `msts`; when it
    // is not, says so (sActNotInInstallation). The commands that work on the
    // installation through the activity ask this first.
    bool openActivityOfInstallation(const QString &msts) const;
    TActWalker *walker() const { return Walker.get(); }
    TVNDatabase *database() const { return m_db.get(); }
    const TrmCustomTreeNonView *openedFileData() const { return pgcMain->openedTree(); }

    // The language menu's entries, in language order.
    QList<QAction *> languageActions() const { return m_language->actions(); }

    // Fields of the open activity.
    QString currentAct;
    QString currentActName;
    QString currentRoute;

    // The window's own commands (Form "TfrmMain": the object names are the
    // window-text keys); the features' commands are in their sets.
    QAction *actOpen = nullptr;
    QAction *actCAct = nullptr;
    QAction *actActStat = nullptr;
    QAction *actUnAPK = nullptr;
    QAction *actTrainset = nullptr;
    QAction *actSaves = nullptr; // saved-games manager, F10
    QAction *actPrefs = nullptr; // preferences, Ctrl+Q
    QAction *actExit = nullptr;
    QAction *actAbout = nullptr;

    // The activity view (its pages, views and their commands).
    TActivityView *pgcMain = nullptr;
    TMainListModel *listModel() const { return pgcMain->listModel(); }
    TStructModel *structModel() const { return pgcMain->structModel(); }
    void headerClicked(int column, Qt::MouseButton button = Qt::LeftButton)
    {
        pgcMain->headerClicked(column, button);
    }

    // The features.
    TConsistStatCommands *consistStats() const { return m_consistStats; }
    TTimeTableCommands *timeTables() const { return m_timeTables; }
    TStockCommands *stock() const { return m_stock; }
    TActivityCommands *activityCommands() const { return m_activityCommands; }
    TBackupCommands *backup() const { return m_backup; }
    TDebugCommands *debugCommands() const { return m_debug; }
    TFileCheckCommands *fileChecks() const { return m_fileChecks; }
    TUsageCommands *usage() const { return m_usage; }

    void actPrefsExecute();
    // After the preferences closed: the windows that show a setting follow
    // it; a new current installation (`previousFolder` differs) closes the
    // activity of the old one and the chooser rereads its routes.
    void followSettings(const QString &previousFolder);

    // While one lives a long command runs: the commands that would interfere
    // are disabled, and with `waitCursor` the wait cursor shows.
    class BusyScope
    {
    public:
        BusyScope(TfrmMain &window, bool waitCursor);
        ~BusyScope();
        BusyScope(const BusyScope &) = delete;
        BusyScope &operator=(const BusyScope &) = delete;

    private:
        TfrmMain &m_window;
        std::unique_ptr<WaitCursor> m_waitCursor;
    };

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createStatusBar();
    void startUp(const TMainWindowSetup &setup);
    void retranslate();
    void showCheckResult();
    // What panel 0 says between commands: the last check's result, or the
    // node count of the file opened; empty with neither.
    QString restingStatus() const;
    void actOpenExecute();
    void actCActExecute();

    std::unique_ptr<TActWalker> Walker;
    std::unique_ptr<TVNDatabase> m_db;
    TQueryLog m_log;
    bool m_showMainForm = true;
    QString m_startFile; // "velnor FILE" until OpenStartFile
    bool m_shownOnce = false;
    bool m_panel0Resting = false; // panel 0 shows restingStatus()
    bool m_walking = false;
    bool m_busy = false;
    QString m_actFullFile;   // the activity file last checked, as opened
    QString m_unreadableAct; // the last check's activity when it could not be read

    TConsistStatCommands *m_consistStats = nullptr;
    TTimeTableCommands *m_timeTables = nullptr;
    TStockCommands *m_stock = nullptr;
    TActivityCommands *m_activityCommands = nullptr;
    TBackupCommands *m_backup = nullptr;
    TDebugCommands *m_debug = nullptr;
    TFileCheckCommands *m_fileChecks = nullptr;
    TUsageCommands *m_usage = nullptr;
    std::vector<TMainCommands *> m_features;

    QPointer<TfrmAct> m_chooser;
    TLanguageMenu *m_language = nullptr;
    StatusArea *m_status = nullptr;
    QTimer *m_idleTimer = nullptr;
    WindowPlace *m_place = nullptr;
};
