#pragma once
// The main window: owns the activity walker and with it the open activity,
// shows its element list (file list) and its structure tree (structure view),
// or the tree of a single opened file, and carries every command of the
// program as an action with an enable rule checked on selection changes and
// on a short idle timer.
//
// Creation runs the configuration's start-up steps; when one of them fails the
// window is marked not to be shown (ShowMainForm() false) and the caller ends
// the program. Destruction writes the settings and the window's place.


#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QModelIndex;
class QProgressBar;
class StatusArea;
class WaitCursor;
class QTabWidget;
class QTableView;
class QTimer;
class QToolBar;
class QTreeView;
class TActWalker;
struct TRenameReport;
class TConsistStat;
class TElementInfo;
class TMainListModel;
class TStructModel;
class TTimeTableBuilder;
class TVNDatabase;
class TrmCustomTreeNonView;
class TrmTreeNonView;
class TrmTreeNonViewNode;
class TfrmAct;
class TfrmUsedTS;
class WindowPlace;
struct TActData;
enum class TFileCheckKind : quint8;

// What the program was started with.
struct TStartOptions
{
    QStringList arguments;  // the command line without the program name
    QString iniFile;        // settings file for this run (empty: the usual place)
    bool connectDatabase = true;
};

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(const TStartOptions &options = {}, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // False when a start-up check failed: the program ends without showing it.
    bool ShowMainForm() const { return m_showMainForm; }
    // Started with "-i FILE": the installer ran alone and the program ends.
    bool InstallerOnly() const { return m_installerOnly; }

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
    // Opens any MSTS file into the structure view (the activity is closed
    // when it parses; kept when it does not).
    void OpenFile(const QString &FileName);
    // True while a check walks an activity.
    bool walking() const { return m_walking; }
    // Switches the language (1 RUSSIAN, 2 ENGLISH), stores it and says that a
    // restart completes the change.
    void SetAppLang(int Lang);
    // Files dropped on the window: one is opened; more than one only warns.
    void dropFiles(const QStringList &files);

    // The status area is the process's StatusSink while the window lives.
    StatusArea *statusArea() const { return m_status; }
    void ClearActivity();

    // Consist statistics of a static consist node; the window of a result.
    void ConsistStat(TrmTreeNonViewNode *Node);
    void ShowConsistStat(const TConsistStat &Stat);

    // Evaluates every enable rule now (also run on selection changes and on
    // an idle timer).
    void updateActions();

    // The element list in row order (the activity is open when not empty).
    QList<TElementInfo *> elementList() const;
    bool activityOpen() const;
    // The open activity's element file (as the walk names it); empty when
    // none is open.
    QString openActivityFile() const;
    // Whether the open activity is one of the activities of `msts`; when it
    // is not, says so (sActNotInInstallation). The commands that work on the
    // installation through the activity ask this first.
    bool openActivityOfInstallation(const QString &msts) const;
    TActWalker *walker() const { return Walker.get(); }
    TVNDatabase *database() const { return m_db.get(); }
    const TrmCustomTreeNonView *openedFileData() const { return OpenedFileData; }
    QString statusText(int panel) const;
    // The counters of the last debug renaming command: files renamed or
    // restored (dbgcounter), files that could not be (count).
    int debugRenamed() const { return dbgcounter; }
    int debugFailed() const { return count; }

    // The language menu's entries, in language order.
    QList<QAction *> languageActions() const { return m_langActions; }

    // Fields of the open activity.
    QString currentAct;
    QString currentActName;
    QString currentRoute;

    // Commands (Form "TfrmMain": the object names are the window-text keys).
    QAction *actOpen = nullptr;
    QAction *actCAct = nullptr;
    QAction *actActStat = nullptr;
    QAction *actKvist = nullptr;
    QAction *actCopyTrain = nullptr; // the required-rolling-stock list (actcopytrain.cpp)
    QAction *actConStat = nullptr;
    QAction *actPlConStat = nullptr;
    QAction *actTimeTbl = nullptr;
    QAction *actWorkTbl = nullptr;
    QAction *actPlTimeTbl = nullptr;
    QAction *actPlWorkTbl = nullptr;
    QAction *actRefr = nullptr;
    QAction *actList = nullptr;
    QAction *actOpenDir = nullptr;
    QAction *actOpenFile = nullptr;
    QAction *actExpand = nullptr;
    QAction *actCollapse = nullptr;
    QAction *actOpenTreeDir = nullptr;
    QAction *actOpenTreeFile = nullptr;
    QAction *actCopyTree = nullptr;
    QAction *actFormat = nullptr;
    QAction *actUnAPK = nullptr;
    QAction *actConMan = nullptr;
    QAction *actExit = nullptr;
    QAction *actAbout = nullptr;
    QAction *actSaves = nullptr; // saved-games manager, F10
    QAction *actPrefs = nullptr; // preferences, Ctrl+Q
    // Deleting and packing the open activity (actdelact.cpp, actmakeapk.cpp).
    QAction *actDelAct = nullptr;
    QAction *actMakeAPK = nullptr;
    // Syntax and encoding checks (frmmainchecks.cpp).
    QAction *actSynFile = nullptr;
    QAction *actSynDir = nullptr;
    QAction *actUnicodeTest = nullptr;
    // Context-menu entries of actOpenFile / actOpenTreeFile ("Dbl Click").
    QAction *miListOpenFile = nullptr;
    QAction *miTreeOpenFile = nullptr;

    // Views.
    QTabWidget *pgcMain = nullptr;
    QWidget *tabList = nullptr;
    QWidget *tabTree = nullptr;
    QTableView *VSTList = nullptr;
    QTreeView *VST = nullptr;
    TMainListModel *listModel() const { return m_listModel; }
    TStructModel *structModel() const { return m_structModel; }

    // Command handlers.
    void actOpenExecute();
    void actCActExecute();
    void actActStatExecute();
    void actKvistExecute();
    void actCopyTrainExecute();
    void actConStatExecute();
    void actPlConStatExecute();
    void actTimeTblExecute();
    void actWorkTblExecute();
    void actPlTimeTblExecute();
    void actPlWorkTblExecute();
    void actRefrExecute();
    void actListExecute();
    void actOpenDirExecute();
    void actOpenFileExecute();
    void actExpandExecute();
    void actCollapseExecute();
    void actOpenTreeDirExecute();
    void actOpenTreeFileExecute();
    void actCopyTreeExecute();
    void actFormatExecute();
    void actUnAPKExecute();
    void mnuAboutClick();
    void actSavesExecute();
    void actSynFileExecute();
    void actSynDirExecute();
    void actUnicodeTestExecute();
    void actConManExecute();
    void actPrefsExecute();
    // After the preferences closed: the windows that show a setting follow
    // it; a new current installation (`previousFolder` differs) closes the
    // activity of the old one and the chooser rereads its routes.
    void followSettings(const QString &previousFolder);
    void actDelActExecute();
    void actMakeAPKExecute();
    // Backup of the open activity and the rolling-stock manager (frmmainbackup.cpp).
    void actBackupExecute();
    void actTrainsetExecute();
    QAction *actBackup = nullptr;
    QAction *actTrainset = nullptr;
    bool backingUp() const { return m_backingUp; }

    // A click on a file-list column header (left button only, activity open).
    void headerClicked(int column, Qt::MouseButton button = Qt::LeftButton);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createViews();
    void createStatusBar();
    void retranslate();
    void buildLanguageMenu();
    void startUp(const TStartOptions &options);
    void startDebugLog();
    void finishDebugLog();
    void setOpenedTree(std::unique_ptr<TrmTreeNonView> owned, bool walkerTree);
    void showCheckResult();
    void showListContextMenu(const QPoint &pos);
    void showTreeContextMenu(const QPoint &pos);
    // The element of the focused row (file list) or node (structure view).
    TElementInfo *focusedListElement() const;
    TElementInfo *focusedTreeElement() const;
    TrmTreeNonViewNode *focusedTreeNode() const;
    bool listPageActive() const;
    void revealElement(const TElementInfo *el);
    void consistStatOf(const QString &fileName, bool silent);
    // The focused row's (file list) or node's (structure view) element.
    TElementInfo *focusedElement() const;
    // The builder over the open activity (its track items kept until the
    // next check).
    TTimeTableBuilder &tables();
    // Syntax and encoding checks (frmmainchecks.cpp).
    void createCheckActions();
    void addCheckActions(QMenu *debugMenu);
    void updateCheckActions();
    void runFileCheck(TFileCheckKind kind, const QStringList &paths);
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
    bool m_checking = false;
    QString m_actFullFile; // the activity file last checked, as opened
    // Debug preparation and restoring (frmmaindebug.cpp).
    void createDebugActions();
    void addDebugActions(QMenu *debugMenu);
    void updateDebugActions();
    void showRenameReport(const TRenameReport &report);
    void runRename(const std::function<TRenameReport()> &work);
    void actDbgExecute();
    void actDbgMassExecute();
    void actRevertExecute();
    QAction *actDbg = nullptr;
    QAction *actDbgMass = nullptr;
    QAction *actRevert = nullptr;
    int dbgcounter = 0; // files renamed or restored by the last command
    int count = 0;      // files that could not be
    QAction *actDbgMenu = nullptr;
    QMenu *mnuDbg = nullptr;
    void createBackupActions();
    void updateBackupActions();
    bool m_backingUp = false;

    std::unique_ptr<TActWalker> Walker;
    std::unique_ptr<TVNDatabase> m_db;
    std::unique_ptr<TTimeTableBuilder> m_tables;
    // What the structure view shows: the walker's tree or m_ownedTree.
    TrmCustomTreeNonView *OpenedFileData = nullptr;
    std::unique_ptr<TrmTreeNonView> m_ownedTree;
    std::array<bool, 4> SortOrder{};
    QDateTime runDate;
    bool m_showMainForm = true;
    bool m_installerOnly = false;
    QString m_startFile; // "velnor FILE" until OpenStartFile
    bool m_shownOnce = false;
    bool m_panel0IsCheckResult = false; // panel 0 shows the result of the last check
    bool m_walking = false;
    QString m_unreadableAct; // the last check's activity when it could not be read
    Qt::MouseButton m_headerButton = Qt::NoButton;

    TMainListModel *m_listModel = nullptr;
    TStructModel *m_structModel = nullptr;
    QPointer<TfrmAct> m_chooser;
    QMenu *mnuFile = nullptr;
    QMenu *mnuTools = nullptr;
    QMenu *mnuPlayer = nullptr;
    QMenu *mnuUtils = nullptr;
    TfrmUsedTS *m_usedTS = nullptr; // created on first use, lives with the main window
    QMenu *mnuLang = nullptr;
    QMenu *pmList = nullptr;
    QMenu *pmTree = nullptr;
    QToolBar *tlbMain = nullptr;
    QToolBar *tlbList = nullptr;
    QToolBar *tlbTree = nullptr;
    QActionGroup *m_langGroup = nullptr;
    QList<QAction *> m_langActions;
    StatusArea *m_status = nullptr;
    QTimer *m_idleTimer = nullptr;
    WindowPlace *m_place = nullptr;
};
