#include "ui/main/frmmain.h"

#include "activity/timetables/timetablebuilder.h"
#include "activity/walk/activitylist.h"
#include "activity/walk/actwalker.h"
#include "activity/walk/walkfilecount.h"
#include "activity/consists/consiststat.h"
#include "activity/consists/consistwalker.h"
#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/msts/mstsvalues.h"
#include "core/msts/onlinelookup.h"
#include "core/i18n/datetimefmt.h"
#include "core/platform/debuglog.h"
#include "core/platform/process.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "core/platform/shell.h"
#include "core/i18n/texttables.h"
#include "core/i18n/tsimodule.h"
#include "core/db/trainsetnamelookup.h"
#include "core/db/vndatabase.h"
#include "text/simisaparser.h"
#include "text/simisawriter.h"
#include "text/trmtreenonview.h"
#include "ui/main/filelistmodel.h"
#include "ui/main/frmabout.h"
#include "ui/main/frmconinfo.h"
#include "ui/main/frmformat.h"
#include "ui/main/frmstat.h"
#include "ui/main/structuremodel.h"
#include "ui/common/droppedfiles.h"
#include "ui/common/namedaction.h"
#include "ui/common/prefixsearchview.h"
#include "ui/common/retranslator.h"
#include "ui/common/sortindicator.h"
#include "ui/common/statusarea.h"
#include "ui/common/waitcursor.h"
#include "ui/common/uiicons.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"
#include "ui/managers/chooser/frmact.h"
#include "ui/managers/consists/frmconsists.h"
#include "ui/managers/consists/frmusedts.h"
#include "ui/managers/installer/frminstall.h"
#include "ui/managers/preferences/frmprefs.h"
#include "ui/managers/saves/frmsaves.h"
#include "ui/managers/saves/savesimages.h"
#include "ui/tables/servicetables.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScopeGuard>
#include <QHBoxLayout>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

const QString Form = QStringLiteral("TfrmMain");
// The designed client size.
constexpr int DesignedWidth = 567;
constexpr int DesignedHeight = 494;
// How often the enable rules run while nothing else happens.
constexpr int IdleUpdateMs = 300;

bool isRollingStockOrSound(TElementType t)
{
    return t == etSound || t == etCab || t == etEng || t == etWag;
}

bool hasSuffix(const QString &file, QLatin1String suffix)
{
    return QFileInfo(file).suffix().compare(suffix, Qt::CaseInsensitive) == 0;
}

bool isPackageFile(const QString &file)
{
    return hasSuffix(file, QLatin1String("apk"));
}

// The one argument of "velnor FILE" when it names an existing file.
QString commandLineFile(const QStringList &arguments)
{
    if (arguments.size() != 1 || !QFileInfo(arguments.first()).isFile())
        return QString();
    return QFileInfo(arguments.first()).absoluteFilePath();
}


} // namespace

// ---------------------------------------------------------------------------
// Creation and destruction

TfrmMain::TfrmMain(const TStartOptions &options, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(Form);
    Walker = std::make_unique<TActWalker>();
    createActions();
    createCheckActions();
    createDebugActions();
    createBackupActions();
    createViews();
    createMenus();
    createStatusBar();
    setAcceptDrops(true);
    setMinimumSize(500, 400);
    resize(DesignedWidth, DesignedHeight);

    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(IdleUpdateMs);
    connect(m_idleTimer, &QTimer::timeout, this, &TfrmMain::updateActions);
    m_idleTimer->start();

    // Every window retranslates itself on a language change.
    Retranslator::followLanguage(this);
    retranslate();
    Retranslator::attach(this, [this] { retranslate(); });
    startUp(options);
    updateActions();
}

void TfrmMain::startUp(const TStartOptions &options)
{
    // "velnor FILE" (from a file manager): the file's installation serves
    // this run when the configured one does not hold it.
    const QString startFile = commandLineFile(options.arguments);

    // Every failed check shows its box; the window is not shown after one.
    TStartupOptions startup;
    startup.iniFile = options.iniFile;
    startup.openedFile = startFile;
    if (!AppConfig.Startup(startup).mayGoOn())
        m_showMainForm = false;

    m_place = new WindowPlace(this, IniSections::mainWindow(), QSize(DesignedWidth, DesignedHeight),
                              QSize(500, 400));

    if (AppConfig.debugMode)
        startDebugLog();

    // Parse failures of files the user opens are shown in an error box.
    SetParseErrorReporter([](const QString &message) {
        prompter()->message(PromptIcon::Error, message);
    });

    // "-i FILE" (exactly so, and an existing file), or a package given alone:
    // only the package installer runs, and the program ends when it closes.
    QString package;
    if (options.arguments.size() >= 2 && options.arguments.at(0) == QLatin1String("-i")
        && QFileInfo(options.arguments.at(1)).isFile())
        package = options.arguments.at(1);
    else if (!startFile.isEmpty() && isPackageFile(startFile))
        package = startFile;
    else
        m_startFile = startFile;
    if (!package.isEmpty()) {
        // The main window, which applies the saved language when shown, never
        // shows here: the installer speaks the saved language all the same.
        if (TTsiModule *module = TTsiModule::instance())
            module->setActiveLanguage(AppConfig.ActiveLanguage);
        TfrmInstall installer;
        installer.OpenPackage(QFileInfo(package).absoluteFilePath());
        installer.exec();
        m_showMainForm = false;
        m_installerOnly = true;
        QCoreApplication::quit();
    }

    if (m_showMainForm && options.connectDatabase) {
        m_db = std::make_unique<TVNDatabase>();
        if (AppConfig.debugMode)
            m_db->setDiagnostics(true);
        try {
            m_db->ConnectDatabase(AppConfig.DataFile(QLatin1String(TVNDatabase::FileName)));
        } catch (const EDBError &e) {
            prompter()->message(PromptIcon::Error, e.message());
            m_db.reset();
        }
    }
    if (m_db)
        Walker->setDisplayNameLookup(trainsetNameLookup(m_db.get()));
}

TfrmMain::~TfrmMain()
{
    m_idleTimer->stop();
    setOpenedTree(nullptr, false);
    // The activity goes without status steps: nothing may run events while
    // the window is being taken apart.
    m_listModel->clear();
    Walker.reset();
    if (m_showMainForm) {
        AppConfig.WriteIni();
        m_place->save();
    }
    if (AppConfig.debugMode)
        finishDebugLog();
    SetParseErrorReporter({});
    m_db.reset();
    if (statusSink() == m_status)
        setStatusSink(nullptr);
}

void TfrmMain::startDebugLog()
{
    runDate = QDateTime::currentDateTime();
    const QString dir = makePath(QDir(AppConfig.UserFilesDir()).filePath(QStringLiteral("Debug")));
    if (dir.isEmpty())
        return;
    const QString name = fmt(QStringLiteral("%s %d%.2d%.2d %.2d%.2d%.2d.txt"),
                             QStringLiteral("VN_ADO_Query_Log"), runDate.date().year(),
                             runDate.date().month(), runDate.date().day(), runDate.time().hour(),
                             runDate.time().minute(), runDate.time().second());
    SetLogFileName(QDir(dir).filePath(name));
    AppendLogLine(QStringLiteral("\r\n\r\n") + QString(37, QChar(0x2014)));
    AppendLogLine(FormatDateTimeLong(runDate));
}

void TfrmMain::finishDebugLog()
{
    if (LogFileName().isEmpty())
        return;
    const qint64 seconds = runDate.secsTo(QDateTime::currentDateTime());
    AppendLogLine(QStringLiteral("\r\n\r\n") + QString(37, QChar(0x2014)));
    AppendLogLine(QStringLiteral("Менеджер закрывается. Время сессии: ") + FormatSeconds(seconds));
    AppendLogLine(QStringLiteral("Статистика ADO:"));
    TDBDiagnostics totals;
    if (m_db)
        totals = m_db->diagnosticTotals();
    AppendLogLine(fmt(QStringLiteral("\tзапросов на выборку: %d, общее время выполнения: %.5f с"),
                      totals.selectCount, totals.selectMs / 1000.0));
    AppendLogLine(fmt(QStringLiteral("\tзапросов на изменение: %d, общее время выполнения: %.5f с"),
                      totals.execCount, totals.execMs / 1000.0));
    AppendLogLine(fmt(QStringLiteral("\tпрочее: %d, общее время выполнения: %.5f с"),
                      totals.otherCount, totals.otherMs / 1000.0));
    AppendLogLine(QStringLiteral("Bye bye.."));
}

void TfrmMain::createActions()
{
    actOpen = newAction(this, "actOpen", uiicons::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    actCAct = newAction(this, "actCAct", uiicons::CheckActivity, QKeySequence(Qt::Key_F3));
    actCAct->setCheckable(true);
    actActStat = newAction(this, "actActStat", uiicons::ActivityStat);
    actCopyTrain = newAction(this, "actCopyTrain", uiicons::CopyList, QKeySequence(Qt::CTRL | Qt::Key_C));
    actKvist = newAction(this, "actKvist", uiicons::OnlineLookup, QKeySequence(Qt::ALT | Qt::Key_Z));
    actConStat = newAction(this, "actConStat", uiicons::ConsistStat, QKeySequence(Qt::Key_F4));
    actPlConStat = newAction(this, "actPlConStat", uiicons::ConsistStat);
    actTimeTbl = newAction(this, "actTimeTbl", uiicons::TimeTable, QKeySequence(Qt::Key_F5));
    actWorkTbl = newAction(this, "actWorkTbl", uiicons::WorkTable, QKeySequence(Qt::Key_F6));
    actPlTimeTbl = newAction(this, "actPlTimeTbl", uiicons::TimeTable, QKeySequence(Qt::ALT | Qt::Key_F5));
    actPlWorkTbl = newAction(this, "actPlWorkTbl", uiicons::WorkTable, QKeySequence(Qt::ALT | Qt::Key_F6));
    actRefr = newAction(this, "actRefr", uiicons::Refresh);
    actList = newAction(this, "actList", uiicons::CopyList);
    actOpenDir = newAction(this, "actOpenDir", uiicons::OpenFolder);
    actOpenFile = newAction(this, "actOpenFile", uiicons::OpenFile);
    actExpand = newAction(this, "actExpand", uiicons::Expand);
    actCollapse = newAction(this, "actCollapse", uiicons::Collapse);
    actOpenTreeDir = newAction(this, "actOpenTreeDir", uiicons::OpenFolder);
    actOpenTreeFile = newAction(this, "actOpenTreeFile", uiicons::OpenFile);
    actCopyTree = newAction(this, "actCopyTree", uiicons::CopyTree);
    actFormat = newAction(this, "actFormat", uiicons::Format);
    actExit = newAction(this, "mnuExit", uiicons::Exit, QKeySequence(Qt::ALT | Qt::Key_F4));
    // An entry of the menu bar itself: shown as its text, without a picture.
    actAbout = newAction(this, "mnuAbout", uiicons::About);
    actAbout->setIcon(QIcon());

    connect(actOpen, &QAction::triggered, this, &TfrmMain::actOpenExecute);
    connect(actCAct, &QAction::triggered, this, &TfrmMain::actCActExecute);
    connect(actActStat, &QAction::triggered, this, &TfrmMain::actActStatExecute);
    connect(actKvist, &QAction::triggered, this, &TfrmMain::actKvistExecute);
    connect(actCopyTrain, &QAction::triggered, this, &TfrmMain::actCopyTrainExecute);
    connect(actConStat, &QAction::triggered, this, &TfrmMain::actConStatExecute);
    connect(actPlConStat, &QAction::triggered, this, &TfrmMain::actPlConStatExecute);
    connect(actTimeTbl, &QAction::triggered, this, &TfrmMain::actTimeTblExecute);
    connect(actWorkTbl, &QAction::triggered, this, &TfrmMain::actWorkTblExecute);
    connect(actPlTimeTbl, &QAction::triggered, this, &TfrmMain::actPlTimeTblExecute);
    connect(actPlWorkTbl, &QAction::triggered, this, &TfrmMain::actPlWorkTblExecute);
    connect(actRefr, &QAction::triggered, this, &TfrmMain::actRefrExecute);
    connect(actList, &QAction::triggered, this, &TfrmMain::actListExecute);
    connect(actOpenDir, &QAction::triggered, this, &TfrmMain::actOpenDirExecute);
    connect(actOpenFile, &QAction::triggered, this, &TfrmMain::actOpenFileExecute);
    connect(actExpand, &QAction::triggered, this, &TfrmMain::actExpandExecute);
    connect(actCollapse, &QAction::triggered, this, &TfrmMain::actCollapseExecute);
    connect(actOpenTreeDir, &QAction::triggered, this, &TfrmMain::actOpenTreeDirExecute);
    connect(actOpenTreeFile, &QAction::triggered, this, &TfrmMain::actOpenTreeFileExecute);
    connect(actCopyTree, &QAction::triggered, this, &TfrmMain::actCopyTreeExecute);
    connect(actFormat, &QAction::triggered, this, &TfrmMain::actFormatExecute);
    connect(actExit, &QAction::triggered, this, &QWidget::close);
    actConMan = newAction(this, "actConMan", uiicons::ConsistStat, QKeySequence(Qt::Key_F8));
    connect(actConMan, &QAction::triggered, this, &TfrmMain::actConManExecute);

    // The context menus show "Dbl Click" in the shortcut column of the open
    // commands; these entries stand for them there.
    miListOpenFile = new QAction(actOpenFile->icon(), QString(), this);
    miListOpenFile->setObjectName(QStringLiteral("miListOpenFile"));
    connect(miListOpenFile, &QAction::triggered, actOpenFile, &QAction::trigger);
    miTreeOpenFile = new QAction(actOpenTreeFile->icon(), QString(), this);
    miTreeOpenFile->setObjectName(QStringLiteral("miTreeOpenFile"));
    connect(miTreeOpenFile, &QAction::triggered, actOpenTreeFile, &QAction::trigger);
    connect(actAbout, &QAction::triggered, this, &TfrmMain::mnuAboutClick);

    actSaves = newAction(this, "actSaves", uiicons::OpenFolder, QKeySequence(Qt::Key_F10));
    actSaves->setIcon(savesimages::icon(savedimages::File));
    connect(actSaves, &QAction::triggered, this, &TfrmMain::actSavesExecute);

    actUnAPK = newAction(this, "actUnAPK", uiicons::Save, QKeySequence(Qt::Key_F9));
    connect(actUnAPK, &QAction::triggered, this, &TfrmMain::actUnAPKExecute);

    actPrefs = newAction(this, "actPrefs", uiicons::Preferences, QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(actPrefs, &QAction::triggered, this, &TfrmMain::actPrefsExecute);
    actDelAct = newAction(this, "actDelAct", uiicons::DeleteActivity, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(actDelAct, &QAction::triggered, this, &TfrmMain::actDelActExecute);
    actMakeAPK = newAction(this, "actMakeAPK", uiicons::Package);
    connect(actMakeAPK, &QAction::triggered, this, &TfrmMain::actMakeAPKExecute);
}

void TfrmMain::createMenus()
{
    QMenuBar *bar = menuBar();
    mnuFile = bar->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFile->addAction(actOpen);
    mnuFile->setDefaultAction(actOpen);
    mnuFile->addSeparator();
    mnuFile->addAction(actExit);

    mnuTools = bar->addMenu(QStringLiteral("Tools"));
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    mnuTools->addAction(actCAct);
    mnuTools->addAction(actActStat);
    mnuTools->addAction(actDelAct);
    mnuTools->addSection(QStringLiteral("DB"))->setObjectName(QStringLiteral("sepDB"));
    mnuTools->addAction(actCopyTrain);
    mnuTools->addAction(actKvist);
    mnuTools->addSection(QStringLiteral("Consists"))->setObjectName(QStringLiteral("sepConsists"));
    mnuTools->addAction(actConStat);
    mnuTools->addSection(QStringLiteral("Services"))->setObjectName(QStringLiteral("sepServices"));
    mnuTools->addAction(actTimeTbl);
    mnuTools->addAction(actWorkTbl);
    mnuTools->addSection(QStringLiteral("Backup"))->setObjectName(QStringLiteral("sepBackup"));
    mnuTools->addAction(actBackup);
    mnuTools->addSection(QStringLiteral("Distribution"))->setObjectName(QStringLiteral("sepAPK"));
    mnuTools->addAction(actMakeAPK);
    // The debug submenu, also a drop-down button of the tool bar.
    mnuDbg = new QMenu(this);
    mnuDbg->setObjectName(QStringLiteral("mnuDbg"));
    addDebugActions(mnuDbg);
    addCheckActions(mnuDbg);
    actDbgMenu = newAction(this, "actDbgMenu", uiicons::Format);
    actDbgMenu->setMenu(mnuDbg);
    mnuTools->addSeparator();
    mnuTools->addAction(actDbgMenu);
    mnuTools->addSeparator();
    mnuTools->addAction(actPrefs);

    mnuPlayer = bar->addMenu(QStringLiteral("Player"));
    mnuPlayer->setObjectName(QStringLiteral("mnuPlayer"));
    mnuPlayer->addAction(actPlConStat);
    mnuPlayer->addSeparator();
    mnuPlayer->addAction(actPlTimeTbl);
    mnuPlayer->addAction(actPlWorkTbl);

    mnuUtils = bar->addMenu(QStringLiteral("Utilities"));
    mnuUtils->setObjectName(QStringLiteral("mnuUtils"));
    mnuUtils->addAction(actTrainset);
    mnuUtils->addAction(actConMan);
    mnuUtils->addAction(actUnAPK);
    mnuUtils->addAction(actSaves);

    mnuLang = bar->addMenu(QStringLiteral("Language"));
    mnuLang->setObjectName(QStringLiteral("mnuLang"));
    m_langGroup = new QActionGroup(this);
    m_langGroup->setExclusive(true);

    // "About" is an entry of the menu bar itself, without a menu under it.
    bar->addAction(actAbout);

    tlbMain = addToolBar(QStringLiteral("Main"));
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setMovable(false);
    tlbMain->addAction(actOpen);
    tlbMain->addSeparator();
    tlbMain->addAction(actCAct);
    tlbMain->addAction(actActStat);
    tlbMain->addAction(actDelAct);
    tlbMain->addSeparator();
    tlbMain->addAction(actCopyTrain);
    tlbMain->addAction(actKvist);
    tlbMain->addSeparator();
    tlbMain->addAction(actConStat);
    tlbMain->addSeparator();
    tlbMain->addAction(actTimeTbl);
    tlbMain->addAction(actWorkTbl);
    tlbMain->addSeparator();
    tlbMain->addAction(actBackup);
    tlbMain->addSeparator();
    tlbMain->addAction(actMakeAPK);
    tlbMain->addSeparator();
    tlbMain->addAction(actDbgMenu);
    if (auto *button = qobject_cast<QToolButton *>(tlbMain->widgetForAction(actDbgMenu)))
        button->setPopupMode(QToolButton::InstantPopup);
    tlbMain->addSeparator();
    tlbMain->addAction(actTrainset);
    tlbMain->addAction(actConMan);
    tlbMain->addAction(actUnAPK);
    tlbMain->addAction(actSaves);
    tlbMain->addSeparator();
    tlbMain->addAction(actPrefs);

    pmList = new QMenu(this);
    pmList->setObjectName(QStringLiteral("pmList"));
    pmList->addAction(actConStat);
    pmList->addSeparator();
    pmList->addAction(actTimeTbl);
    pmList->addAction(actWorkTbl);
    pmList->addSeparator();
    pmList->addAction(actOpenDir);
    pmList->addAction(miListOpenFile);
    pmList->addSeparator();
    pmList->addAction(actList);

    pmTree = new QMenu(this);
    pmTree->setObjectName(QStringLiteral("pmTree"));
    pmTree->addAction(actExpand);
    pmTree->addAction(actCollapse);
    pmTree->addSeparator();
    pmTree->addAction(actConStat);
    pmTree->addSeparator();
    pmTree->addAction(actTimeTbl);
    pmTree->addAction(actWorkTbl);
    pmTree->addSeparator();
    pmTree->addAction(actOpenTreeDir);
    pmTree->addAction(miTreeOpenFile);
    pmTree->addSeparator();
    pmTree->addAction(actCopyTree);
    pmTree->addSeparator();
    pmTree->addAction(actFormat);
}

void TfrmMain::createViews()
{
    pgcMain = new QTabWidget(this);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));

    // File list page.
    tabList = new QWidget;
    tabList->setObjectName(QStringLiteral("tabList"));
    tlbList = new QToolBar(tabList);
    tlbList->setObjectName(QStringLiteral("tlbList"));
    tlbList->setIconSize(QSize(16, 16));
    tlbList->addAction(actRefr);
    tlbList->addSeparator();
    tlbList->addAction(actList);
    tlbList->addSeparator();
    tlbList->addAction(actOpenDir);
    tlbList->addAction(actOpenFile);
    m_listModel = new TMainListModel(this);
    VSTList = new PrefixSearchView(TMainListModel::colName, tabList);
    VSTList->setObjectName(QStringLiteral("VSTList"));
    VSTList->setModel(m_listModel);
    VSTList->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSTList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VSTList->setShowGrid(true);
    VSTList->setWordWrap(false);
    VSTList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSTList->verticalHeader()->hide();
    VSTList->verticalHeader()->setDefaultSectionSize(VSTList->fontMetrics().height() + 6);
    VSTList->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView *h = VSTList->horizontalHeader();
    h->setSectionsClickable(true);
    h->setHighlightSections(false);
    h->setMinimumSectionSize(30);
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setSectionResizeMode(TMainListModel::colPath, QHeaderView::Stretch);
    h->resizeSection(TMainListModel::colExists, 40);
    h->resizeSection(TMainListModel::colName, 170);
    h->resizeSection(TMainListModel::colType, 100);
    h->viewport()->installEventFilter(this);
    connect(h, &QHeaderView::sectionClicked, this, [this](int column) {
        headerClicked(column, m_headerButton);
    });
    auto *listLayout = new QVBoxLayout(tabList);
    listLayout->setContentsMargins(2, 2, 2, 2);
    listLayout->setSpacing(2);
    listLayout->addWidget(tlbList);
    listLayout->addWidget(VSTList, 1);

    // Structure page.
    tabTree = new QWidget;
    tabTree->setObjectName(QStringLiteral("tabTree"));
    tlbTree = new QToolBar(tabTree);
    tlbTree->setObjectName(QStringLiteral("tlbTree"));
    tlbTree->setIconSize(QSize(16, 16));
    tlbTree->addAction(actExpand);
    tlbTree->addAction(actCollapse);
    tlbTree->addSeparator();
    tlbTree->addAction(actOpenTreeDir);
    tlbTree->addAction(actOpenTreeFile);
    tlbTree->addSeparator();
    tlbTree->addAction(actCopyTree);
    tlbTree->addSeparator();
    tlbTree->addAction(actFormat);
    m_structModel = new TStructModel(this);
    VST = new QTreeView(tabTree);
    VST->setObjectName(QStringLiteral("VST"));
    VST->setModel(m_structModel);
    VST->setSelectionBehavior(QAbstractItemView::SelectRows);
    VST->setSelectionMode(QAbstractItemView::SingleSelection);
    VST->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VST->setUniformRowHeights(true);
    VST->setContextMenuPolicy(Qt::CustomContextMenu);
    VST->setExpandsOnDoubleClick(true);
    VST->header()->setStretchLastSection(false);
    VST->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    VST->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    VST->header()->resizeSection(1, 100);
    VST->header()->setDefaultAlignment(Qt::AlignCenter);
    auto *treeLayout = new QVBoxLayout(tabTree);
    treeLayout->setContentsMargins(2, 2, 2, 2);
    treeLayout->setSpacing(2);
    treeLayout->addWidget(tlbTree);
    treeLayout->addWidget(VST, 1);

    pgcMain->addTab(tabList, QStringLiteral("Files"));
    pgcMain->addTab(tabTree, QStringLiteral("Structure"));
    setCentralWidget(pgcMain);

    connect(VSTList, &QWidget::customContextMenuRequested, this, &TfrmMain::showListContextMenu);
    connect(VST, &QWidget::customContextMenuRequested, this, &TfrmMain::showTreeContextMenu);
    connect(VSTList, &QAbstractItemView::doubleClicked, this, [this] {
        updateActions();
        if (actOpenFile->isEnabled())
            actOpenFileExecute();
    });
    connect(VST, &QAbstractItemView::doubleClicked, this, [this] {
        updateActions();
        if (actOpenTreeFile->isEnabled())
            actOpenTreeFileExecute();
    });
    connect(VSTList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmMain::updateActions);
    connect(VSTList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmMain::updateActions);
    connect(VST->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmMain::updateActions);
    connect(pgcMain, &QTabWidget::currentChanged, this, &TfrmMain::updateActions);
}

void TfrmMain::createStatusBar()
{
    StatusArea::Options options;
    options.stretch[0] = 2;
    options.stretch[1] = 1;
    options.stretch[2] = 0;
    options.cancelLink = true;
    options.waitCursorWhileShown = true;
    m_status = new StatusArea(this, options);
    setStatusBar(m_status);
    connect(m_status, &StatusArea::statusShown, this, [this](int panel) {
        if (panel <= 0)
            m_panel0IsCheckResult = false;
    });
    setStatusSink(m_status);
}

// ---------------------------------------------------------------------------
// Texts and language

void TfrmMain::retranslate()
{
    setWindowTitle(AppName.isEmpty() ? QStringLiteral("Velnor") : AppName);
    windowtexts::translateWindow(this, Form);
    pgcMain->setTabText(0, windowtexts::text("TfrmMain.tabList.text", QStringLiteral("File list")));
    pgcMain->setTabText(1, windowtexts::text("TfrmMain.tabTree.text", QStringLiteral("Structure")));
    m_status->setCancelText(
        windowtexts::text("TfrmMain.lblCancel.text", QStringLiteral("Stop the operation")));
    const QString dblClick = u'\t' + windowtexts::text("TfrmMain.DblClick.text", QStringLiteral("Dbl Click"));
    miListOpenFile->setText(actOpenFile->text() + dblClick);
    miTreeOpenFile->setText(actOpenTreeFile->text() + dblClick);
    // The kind column is at least as wide as the longest kind name.
    int typeWidth = 100;
    for (int t = etActivity; t <= etShape; ++t) {
        typeWidth = qMax(typeWidth, VSTList->fontMetrics().horizontalAdvance(
                                        elementTypeName(static_cast<TElementType>(t))) + 12);
    }
    VSTList->horizontalHeader()->resizeSection(TMainListModel::colType, typeWidth);
    // The result of the last check is said again in the new language.
    if (m_panel0IsCheckResult && (activityOpen() || !m_unreadableAct.isEmpty()))
        showCheckResult();
    m_listModel->refreshAll();
    m_structModel->refreshAll();
}

void TfrmMain::buildLanguageMenu()
{
    TTsiModule *module = TTsiModule::instance();
    for (QAction *a : std::as_const(m_langActions)) {
        m_langGroup->removeAction(a);
        delete a;
    }
    m_langActions.clear();
    const QStringList names = TTsiModule::languageNames();
    for (int i = 0; i < names.size(); ++i) {
        auto *a = new QAction(names.at(i), mnuLang);
        a->setCheckable(true);
        a->setData(i + 1);
        a->setChecked(module && module->activeLanguage() == i + 1);
        m_langGroup->addAction(a);
        mnuLang->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            a->setChecked(true);
            SetAppLang(a->data().toInt());
        });
        m_langActions.append(a);
    }
}

void TfrmMain::showEvent(QShowEvent *event)
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (TTsiModule *module = TTsiModule::instance())
            module->setActiveLanguage(AppConfig.ActiveLanguage);
        buildLanguageMenu();
    }
    QMainWindow::showEvent(event);
}

void TfrmMain::actPrefsExecute()
{
    const QString folder = AppConfig.MSTSDir;
    {
        TfrmPrefs prefs(this);
        prefs.exec();
    }
    followSettings(folder);
}

void TfrmMain::followSettings(const QString &previousFolder)
{
    TTsiModule *module = TTsiModule::instance();
    if (module && m_shownOnce && module->activeLanguage() != AppConfig.ActiveLanguage) {
        module->setActiveLanguage(AppConfig.ActiveLanguage);
        for (QAction *a : std::as_const(m_langActions))
            a->setChecked(a->data().toInt() == AppConfig.ActiveLanguage);
    }
    if (AppConfig.MSTSDir != previousFolder) {
        // The open activity and its lists belong to the other installation.
        if (activityOpen())
            ClearActivity();
        if (m_chooser && m_chooser->isVisible() && !m_chooser->busy())
            m_chooser->ReadActivities();
    }
    updateActions();
}

void TfrmMain::SetAppLang(int Lang)
{
    AppConfig.ActiveLanguage = Lang;
    if (TTsiModule *module = TTsiModule::instance())
        module->setActiveLanguage(Lang);
    for (QAction *a : std::as_const(m_langActions))
        a->setChecked(a->data().toInt() == Lang);
    m_listModel->refreshAll();
    m_structModel->refreshAll();
    prompter()->message(PromptIcon::Information, sNeedRestart);
}

QString TfrmMain::statusText(int panel) const
{
    return m_status->text(panel);
}

void TfrmMain::setOpenedTree(std::unique_ptr<TrmTreeNonView> owned, bool walkerTree)
{
    // The view lets go of a tree before it is freed.
    m_structModel->setTree(nullptr, false);
    m_ownedTree = std::move(owned);
    if (m_ownedTree)
        OpenedFileData = m_ownedTree.get();
    else if (walkerTree)
        OpenedFileData = Walker->StructTree();
    else
        OpenedFileData = nullptr;
    m_structModel->setTree(OpenedFileData, walkerTree && !m_ownedTree);
}

void TfrmMain::ClearActivity()
{
    m_status->ShowStatus(sActCtrlClear, 0);
    m_listModel->clear();
    if (!m_ownedTree) {
        m_structModel->setTree(nullptr, false);
        OpenedFileData = nullptr;
    }
    if (Walker)
        Walker->Clear();
    if (m_tables)
        m_tables->clearTrackItems();
    m_status->ClearStatus();
}

QList<TElementInfo *> TfrmMain::elementList() const
{
    return m_listModel->elements();
}

bool TfrmMain::activityOpen() const
{
    return m_listModel->rowCount() > 0;
}

QString TfrmMain::openActivityFile() const
{
    for (const TElementInfo *el : elementList()) {
        if (el->ElType == etActivity)
            return el->FileName;
    }
    return QString();
}

bool TfrmMain::openActivityOfInstallation(const QString &msts) const
{
    // The file that was opened: the walk names the activity below the
    // installation even when it lies elsewhere.
    const QString activity = activityOpen() ? m_actFullFile : QString();
    if (IsActivityOfInstallation(activity, msts))
        return true;
    prompter()->message(PromptIcon::Error, fmt(sActNotInInstallation, QDir::toNativeSeparators(activity),
                                               QDir::toNativeSeparators(msts)));
    return false;
}

// ---------------------------------------------------------------------------
// Checking an activity, opening a file

void TfrmMain::ControlAct(const TActData &ActData)
{
    // The walk lets events run at each step: nothing may replace what it
    // walks until it is done.
    if (m_walking)
        return;
    m_walking = true;
    if (m_chooser)
        m_chooser->setEnabled(false);
    updateActions();
    const auto walkDone = qScopeGuard([this] {
        m_walking = false;
        if (m_chooser)
            m_chooser->setEnabled(true);
        updateActions();
    });

    setOpenedTree(nullptr, false);
    VSTList->setUpdatesEnabled(false);
    ClearActivity();
    m_unreadableAct.clear();

    Walker->CheckSet = AppConfig.AsCheckSet();
    Walker->setMstsDir(AppConfig.MSTSDir);
    Walker->setQuiet(AppConfig.errIgnore);
    Walker->CallbackGetStat = [this] { m_status->ShowStatus(sActCtrlGetStat, 0); };
    Walker->CallbackPrepare = [this](int steps) {
        m_status->ShowStatus(sActCtrlControl, 0);
        m_status->progressBegin(steps);
    };
    Walker->CallbackControl = [this] { m_status->progressStep(); };
    try {
        Walker->WalkFile(ActData.FullFileName);
    } catch (const EConvertError &e) {
        // A header value that must be a number is not: nothing is shown.
        Walker->Clear();
        VSTList->setUpdatesEnabled(true);
        m_status->ClearStatus();
        m_status->progressEnd();
        prompter()->message(PromptIcon::Error, e.message());
        updateActions();
        return;
    }

    if (Walker->StructPlain().isEmpty()) {
        // It did not parse, is no activity or has gone: say so rather than
        // show an empty check as a clean one.
        currentAct.clear();
        m_actFullFile.clear();
        currentActName.clear();
        currentRoute.clear();
        m_unreadableAct = ActData.FileName;
        VSTList->setUpdatesEnabled(true);
        m_status->ClearStatus();
        m_status->progressEnd();
        showCheckResult();
        updateActions();
        return;
    }

    currentAct = ActData.FileName;
    m_actFullFile = ActData.FullFileName;
    currentActName = ActData.Activity;
    currentRoute = ActData.Route;

    m_status->ShowStatus(sActCtrlPrepare, 0);
    SortOrder.fill(false);
    VSTList->horizontalHeader()->setSortIndicatorShown(false);
    m_listModel->setList(&Walker->StructPlain());
    setOpenedTree(nullptr, true);
    VSTList->setUpdatesEnabled(true);
    if (m_structModel->rowCount() > 0)
        VST->expand(m_structModel->index(0, 0));
    m_status->ClearStatus();
    showCheckResult();
    m_status->progressEnd();
    updateActions();
}

void TfrmMain::showCheckResult()
{
    if (!m_unreadableAct.isEmpty()) {
        m_status->setText(0, fmt(sActCtrlUnreadable, m_unreadableAct));
        m_panel0IsCheckResult = true;
        return;
    }
    m_status->setText(0, countWalkFiles(elementList()).summary());
    m_panel0IsCheckResult = true;
}

void TfrmMain::OpenFile(const QString &FileName)
{
    if (m_walking)
        return; // the check under way keeps its activity
    m_status->ShowStatus(sFileLoading, 0);
    const bool hadOwnTree = m_ownedTree != nullptr;
    if (hadOwnTree)
        setOpenedTree(nullptr, false);

    TSIMISAParseMetadata status;
    std::unique_ptr<TrmTreeNonView> tree(
        LoadSIMISAFile(FileName, status,
                       SIMISALoadOption::CheckSignature | SIMISALoadOption::Report));
    if (!tree) {
        // The reporter has said why. A checked activity stays as it was.
        m_status->ClearStatus();
        updateActions();
        return;
    }

    ClearActivity();
    const int nodes = tree->Items()->Count();
    setOpenedTree(std::move(tree), false);
    pgcMain->setCurrentWidget(tabTree);
    if (m_structModel->rowCount() > 0)
        VST->expand(m_structModel->index(0, 0));
    m_status->setText(0, fmt(sNodeCount, nodes));
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    updateActions();
}

// ---------------------------------------------------------------------------
// Sorting

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == VSTList->horizontalHeader()->viewport()
        && (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonRelease)) {
        m_headerButton = static_cast<QMouseEvent *>(event)->button();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::headerClicked(int column, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !activityOpen() || column < 0
        || column >= int(SortOrder.size()))
        return;
    SortOrder[column] = !SortOrder[column];
    showSortIndicator(VSTList->horizontalHeader(), column, !SortOrder[column]);
    m_listModel->sortRows(column, SortOrder[column]);
    VSTList->viewport()->update();
}

// ---------------------------------------------------------------------------
// Enable rules

bool TfrmMain::listPageActive() const
{
    return pgcMain->currentWidget() == tabList;
}

TElementInfo *TfrmMain::focusedListElement() const
{
    const QModelIndex current = VSTList->currentIndex();
    return current.isValid() ? m_listModel->elementAt(current.row()) : nullptr;
}

TrmTreeNonViewNode *TfrmMain::focusedTreeNode() const
{
    return m_structModel->nodeOf(VST->currentIndex());
}

TElementInfo *TfrmMain::focusedTreeElement() const
{
    return m_structModel->elementOf(VST->currentIndex());
}

TElementInfo *TfrmMain::focusedElement() const
{
    return listPageActive() ? focusedListElement() : focusedTreeElement();
}

TfrmMain::BusyScope::BusyScope(TfrmMain &window, bool waitCursor)
    : m_window(window), m_waitCursor(waitCursor ? std::make_unique<WaitCursor>() : nullptr)
{
    m_window.m_checking = true;
    m_window.updateActions();
}

TfrmMain::BusyScope::~BusyScope()
{
    m_waitCursor.reset();
    m_window.m_checking = false;
    m_window.updateActions();
}

void TfrmMain::updateActions()
{
    // Nothing may open another file while a check walks the activity.
    actOpen->setEnabled(!m_walking);
    updateCheckActions();
    updateDebugActions();
    updateBackupActions();
    const bool open = activityOpen();
    actActStat->setEnabled(open);
    // Nothing deletes or packs what a check or a rename is still working on.
    actDelAct->setEnabled(open && !m_walking && !m_checking);
    actMakeAPK->setEnabled(open && !m_walking && !m_checking);
    actPlConStat->setEnabled(open);
    actPlTimeTbl->setEnabled(open);
    actPlWorkTbl->setEnabled(open);
    actRefr->setEnabled(open);
    actList->setEnabled(open);

    bool kvist = false;
    const QModelIndexList rows = VSTList->selectionModel()->selectedRows();
    for (const QModelIndex &i : rows) {
        const TElementInfo *el = m_listModel->elementAt(i.row());
        if (el && isRollingStockOrSound(el->ElType)) {
            kvist = true;
            break;
        }
    }
    actKvist->setEnabled(kvist);
    actCopyTrain->setEnabled(open && !Walker->StructPlain().isEmpty());

    // Focused-row rule: the element of the focused row or node, its file
    // tested on disk now (a static consist counts as present).
    const TElementInfo *focused = focusedElement();
    const bool focusedExists =
        focused && ((!listPageActive() && focused->Static) || fileExists(focused->FileName));
    actConStat->setEnabled(focusedExists && focused->ElType == etConsist);
    actTimeTbl->setEnabled(focusedExists && focused->ElType == etService);
    actWorkTbl->setEnabled(actTimeTbl->isEnabled());

    const TElementInfo *row = focusedListElement();
    const bool rowExists = row && row->Exists;
    actOpenDir->setEnabled(rowExists);
    actOpenFile->setEnabled(rowExists);

    const bool tree = OpenedFileData != nullptr;
    actExpand->setEnabled(tree);
    actCollapse->setEnabled(tree);
    actCopyTree->setEnabled(tree);
    actFormat->setEnabled(tree);
    const TElementInfo *node = focusedTreeElement();
    const bool nodeFile = node && node->Exists && !node->Static;
    actOpenTreeDir->setEnabled(nodeFile);
    actOpenTreeFile->setEnabled(nodeFile);
    miListOpenFile->setEnabled(actOpenFile->isEnabled());
    miTreeOpenFile->setEnabled(actOpenTreeFile->isEnabled());

    const bool chooserBusy = m_chooser && m_chooser->busy();
    actCAct->setEnabled(!chooserBusy && !m_walking);
    actCAct->setChecked(m_chooser && m_chooser->isVisible());
}

// ---------------------------------------------------------------------------
// Commands

TfrmAct *TfrmMain::chooser() const
{
    return m_chooser;
}

void TfrmMain::OpenStartFile()
{
    const QString file = std::exchange(m_startFile, QString());
    if (file.isEmpty())
        return;
    if (hasSuffix(file, QLatin1String("act"))) {
        // Checked as if chosen in the activity chooser.
        TActData data;
        data.FullFileName = QDir::fromNativeSeparators(file);
        data.FileName = QFileInfo(file).fileName();
        data.Route = RouteNameOfPath(data.FullFileName);
        TActivityList::readHeader(data);
        ControlAct(data);
    } else {
        OpenFile(file);
    }
}

void TfrmMain::setChooser(TfrmAct *chooser)
{
    m_chooser = chooser;
    if (chooser) {
        connect(chooser, &TfrmAct::activityChosen, this, &TfrmMain::ControlAct);
        connect(chooser, &TfrmAct::stateChanged, this, &TfrmMain::updateActions);
        connect(chooser, &TfrmAct::closedByUser, this, [this] { actCAct->setChecked(false); });
    }
    updateActions();
}

void TfrmMain::actOpenExecute()
{
    const QString pattern = QStringLiteral(
        "*.act;*.con;*.srv;*.pat;*.trf;*.eng;*.wag;*.cvf;*.sms;*.sd;*.tdb;*.tit;*.trk");
    QString patternQt = pattern;
    patternQt.replace(u';', u' ');
    const QString filter = pattern + QLatin1String(" (") + patternQt + QLatin1String(");;")
        + windowtexts::text("TfrmMain.dlgOpen.item1", QStringLiteral("All files"))
        + QLatin1String(" (*)");
    const QString fileName = QFileDialog::getOpenFileName(
        this, windowtexts::text("TfrmMain.dlgOpen.text", QString()), AppConfig.MSTSDir, filter);
    if (!fileName.isEmpty() && QFileInfo::exists(fileName))
        OpenFile(fileName);
}

void TfrmMain::actCActExecute()
{
    if (!m_chooser)
        return;
    if (m_chooser->isVisible())
        m_chooser->close();
    else
        m_chooser->show();
    updateActions();
}

void TfrmMain::actActStatExecute()
{
    if (!activityOpen())
        return;
    TfrmStat dlg(this);
    dlg.SetStatSource(&Walker->Stat());
    dlg.exec();
}

void TfrmMain::actKvistExecute()
{
    QModelIndexList rows = VSTList->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &i : std::as_const(rows)) {
        if (const TElementInfo *el = m_listModel->elementAt(i.row()))
            shell()->openUrl(onlineLookupAddress(AppConfig.onlineDBLink, el->FileName));
    }
}

void TfrmMain::consistStatOf(const QString &fileName, bool silent)
{
    TConsistWalker cw;
    cw.setMstsDir(AppConfig.MSTSDir);
    if (!silent) {
        cw.CallbackTrainsetMissing = [](const QString &path) {
            prompter()->message(PromptIcon::Warning, fmt(sActCtrlTrainsetMissing, path));
        };
    }
    TConsistStat stat;
    bool ok = false;
    try {
        ok = cw.GetStatistics(fileName, stat, true, silent, false);
    } catch (const EConvertError &e) {
        prompter()->message(PromptIcon::Error, e.message());
        return;
    }
    if (ok)
        ShowConsistStat(stat);
}

void TfrmMain::actConStatExecute()
{
    if (listPageActive()) {
        if (const TElementInfo *el = focusedListElement())
            consistStatOf(el->FileName, false);
        return;
    }
    const TElementInfo *el = focusedTreeElement();
    if (!el)
        return;
    if (!el->Static) {
        consistStatOf(el->FileName, false);
        return;
    }
    if (!AppConfig.checkTrainset) {
        prompter()->message(PromptIcon::Warning, sConStatNeedTrainset);
        return;
    }
    ConsistStat(focusedTreeNode());
}

void TfrmMain::actPlConStatExecute()
{
    const TElementInfo *consist = activityOpen() ? Walker->Stat().PlayerConsist : nullptr;
    if (consist)
        consistStatOf(consist->FileName, true);
}

TTimeTableBuilder &TfrmMain::tables()
{
    if (!m_tables)
        m_tables = std::make_unique<TTimeTableBuilder>();
    const TElementInfo *act = Walker->ObjActivity();
    m_tables->setActivity(act ? act->FileData.get() : nullptr, &Walker->Stat());
    return *m_tables;
}

void TfrmMain::actTimeTblExecute()
{
    if (const TElementInfo *el = activityOpen() ? focusedElement() : nullptr)
        showTimeTable(this, tables().ServiceTimeTable(el->Name), el->Name, Walker->Stat());
}

void TfrmMain::actWorkTblExecute()
{
    if (const TElementInfo *el = activityOpen() ? focusedElement() : nullptr)
        showWorkTable(this, tables().ServiceWorkTable(el->Name), el->Name, Walker->Stat());
}

void TfrmMain::actPlTimeTblExecute()
{
    if (!activityOpen())
        return;
    const QString name = tables().playerServiceName();
    showTimeTable(this, tables().PlayerTimeTable(), name, Walker->Stat());
}

void TfrmMain::actPlWorkTblExecute()
{
    if (!activityOpen())
        return;
    const QString name = tables().playerServiceName();
    showWorkTable(this, tables().ServiceWorkTable(name), name, Walker->Stat());
}

void TfrmMain::ConsistStat(TrmTreeNonViewNode *Node)
{
    const TElementInfo *consist = Node ? static_cast<TElementInfo *>(Node->Data()) : nullptr;
    if (!consist)
        return;
    TConsistStat stat;
    QString reading = Walker->ObjActivity()->FileName; // names the file in a conversion error
    try {
        stat.FDurability = consistDurability(consist->_ConsistDurab);
        stat.FMaxVelocity = velocityKmh(consist->_ConsistMaxVel);
        stat.FMaxAcceleration = consistAcceleration(consist->_ConsistCoef);

        for (TrmTreeNonViewNode *child = Node->GetFirstChild(); child;
             child = child->GetNextSibling()) {
            const TElementInfo *car = static_cast<TElementInfo *>(child->Data());
            if (!car)
                continue;
            if (!fileExists(car->FileName)) {
                prompter()->message(PromptIcon::Warning, fmt(sActCtrlTrainsetMissing, car->FileName));
                return;
            }
            reading = resolvePath(car->FileName);
            TSIMISAParseMetadata status;
            std::unique_ptr<TrmTreeNonView> tree(
                LoadSIMISAFile(reading, status,
                               AppConfig.errIgnore ? SIMISALoadOptions(SIMISALoadOption::CheckSignature)
                                                   : SIMISALoadOption::CheckSignature |
                                                         SIMISALoadOption::Report));
            if (!tree)
                return;
            AddCarToStat(stat, *tree, RemoveFileExt(QFileInfo(car->FileName).fileName()), false);
        }
    } catch (const EConvertError &e) {
        prompter()->message(PromptIcon::Error, reading + QStringLiteral(": ") + e.message());
        return;
    }
    ShowConsistStat(stat);
}

void TfrmMain::ShowConsistStat(const TConsistStat &Stat)
{
    TfrmCONInfo dlg(this);
    dlg.SetStat(Stat);
    dlg.exec();
}

void TfrmMain::actRefrExecute()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    invalidatePathCache();
    for (TElementInfo *el : elementList())
        el->Exists = fileExists(el->FileName);
    m_listModel->refreshAll();
    m_structModel->refreshAll();
    showCheckResult();
    QApplication::restoreOverrideCursor();
    updateActions();
}

void TfrmMain::actListExecute()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString text;
    for (const TElementInfo *el : elementList())
        text += el->FileName + QLatin1String("\r\n");
    QApplication::clipboard()->setText(text);
    QApplication::restoreOverrideCursor();
}

void TfrmMain::revealElement(const TElementInfo *el)
{
    if (!el)
        return;
    const QString folder = QFileInfo(el->FileName).path();
    if (!dirExists(folder)) {
        prompter()->message(PromptIcon::Warning, sDirNotExists);
        return;
    }
    shell()->revealInFileManager(el->FileName);
}

void TfrmMain::actOpenDirExecute()
{
    revealElement(focusedListElement());
}

void TfrmMain::actOpenFileExecute()
{
    if (const TElementInfo *el = focusedListElement())
        shell()->openPath(el->FileName);
}

void TfrmMain::actExpandExecute()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    VST->expandAll();
    QApplication::restoreOverrideCursor();
}

void TfrmMain::actCollapseExecute()
{
    VST->collapseAll();
}

void TfrmMain::actOpenTreeDirExecute()
{
    revealElement(focusedTreeElement());
}

void TfrmMain::actOpenTreeFileExecute()
{
    if (const TElementInfo *el = focusedTreeElement())
        shell()->openPath(el->FileName);
}

void TfrmMain::actCopyTreeExecute()
{
    if (OpenedFileData)
        QApplication::clipboard()->setText(OpenedFileData->PathListText());
}

void TfrmMain::actFormatExecute()
{
    if (!OpenedFileData)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString text = FormatSIMISATree(OpenedFileData->Items()->GetFirstNode());
    QApplication::restoreOverrideCursor();
    TfrmFormat dlg(this);
    dlg.setText(text);
    dlg.exec();
}

void TfrmMain::actUnAPKExecute()
{
    TfrmInstall dlg(this);
    dlg.exec();
}

void TfrmMain::actConManExecute()
{
    // The used-rolling-stock window outlives each consist manager.
    if (!m_usedTS)
        m_usedTS = new TfrmUsedTS(this);
    TfrmConsists dlg(m_usedTS, [this](const TConsistStat &stat) { ShowConsistStat(stat); }, this);
    dlg.exec();
}

void TfrmMain::mnuAboutClick()
{
    QApplication::beep();
    TfrmAbout dlg(this);
    dlg.exec();
}

// ---------------------------------------------------------------------------
// Context menus

void TfrmMain::showListContextMenu(const QPoint &pos)
{
    updateActions();
    const TElementInfo *el = focusedListElement();
    // Only the commands that fit the row are shown.
    actConStat->setVisible(el && el->ElType == etConsist && fileExists(el->FileName));
    actTimeTbl->setVisible(el && el->ElType == etService && fileExists(el->FileName));
    actWorkTbl->setVisible(actTimeTbl->isVisible());
    pmList->exec(VSTList->viewport()->mapToGlobal(pos));
    actConStat->setVisible(true);
    actTimeTbl->setVisible(true);
    actWorkTbl->setVisible(true);
}

void TfrmMain::showTreeContextMenu(const QPoint &pos)
{
    updateActions();
    const TElementInfo *el = focusedTreeElement();
    const bool present = el && (el->Static || fileExists(el->FileName));
    actConStat->setVisible(present && el->ElType == etConsist);
    actTimeTbl->setVisible(present && el->ElType == etService);
    actWorkTbl->setVisible(actTimeTbl->isVisible());
    pmTree->exec(VST->viewport()->mapToGlobal(pos));
    actConStat->setVisible(true);
    actTimeTbl->setVisible(true);
    actWorkTbl->setVisible(true);
}

// ---------------------------------------------------------------------------
// Drag and drop, closing

void TfrmMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls() && !m_walking)
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    dropFiles(droppedLocalFiles(event->mimeData()));
}

void TfrmMain::dropFiles(const QStringList &files)
{
    if (m_walking)
        return;
    if (files.size() > 1) {
        prompter()->message(PromptIcon::Warning, sOnlyOneFile);
        return;
    }
    if (files.size() == 1)
        OpenFile(files.first());
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    SetApplicationTerminating(true);
    if (m_chooser)
        m_chooser->close();
    QMainWindow::closeEvent(event);
}

void TfrmMain::actSavesExecute()
{
    TfrmSaves frmSaves(this);
    frmSaves.exec();
}
