// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/frmmain.h"

#include "activity/walk/activitylist.h"
#include "activity/walk/actwalker.h"
#include "activity/walk/walkfilecount.h"
#include "core/config/appconfigurator.h"
#include "core/config/dialogfolders.h"
#include "core/db/trainsetnamelookup.h"
#include "core/db/vndatabase.h"
#include "core/i18n/messages.h"
#include "core/i18n/texttables.h"
#include "core/i18n/tsimodule.h"
#include "core/msts/mstspaths.h"
#include "core/i18n/datetimefmt.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/debuglog.h"
#include "core/platform/process.h"
#include "core/platform/prompter.h"
#include "text/parseerrorcollector.h"
#include "text/simisaparser.h"
#include "text/trmtreenonview.h"
#include "ui/common/droppedfiles.h"
#include "ui/common/namedaction.h"
#include "ui/common/retranslator.h"
#include "ui/common/statusarea.h"
#include "ui/common/waitcursor.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"
#include "ui/main/activitycommands.h"
#include "ui/main/activityview.h"
#include "ui/main/backupcommands.h"
#include "ui/main/consiststatcommands.h"
#include "ui/main/debugcommands.h"
#include "ui/main/filecheckcommands.h"
#include "ui/main/frmabout.h"
#include "ui/main/frmstat.h"
#include "ui/main/languagemenu.h"
#include "ui/main/mainmenus.h"
#include "ui/main/stockcommands.h"
#include "ui/main/timetablecommands.h"
#include "ui/main/usagecommands.h"
#include "ui/managers/chooser/frmact.h"
#include "ui/managers/installer/frminstall.h"
#include "ui/managers/preferences/frmprefs.h"
#include "ui/managers/saves/frmsaves.h"
#include "ui/managers/saves/savesimages.h"
#include "ui/managers/trainsets/frmtrainset.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <utility>

namespace {

const QString Form = QStringLiteral("TfrmMain");
// The designed client size.
constexpr int DesignedWidth = 567;
constexpr int DesignedHeight = 494;
// How often the enable rules run while nothing else happens.
constexpr int IdleUpdateMs = 300;

} // namespace

// ---------------------------------------------------------------------------
// Creation and destruction

TfrmMain::TfrmMain(const TMainWindowSetup &setup, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(Form);
    // Walker is created before the view because TActivityView is built with a reference to it; the
    // destructor clears the view before resetting Walker for the same reason.
    Walker = std::make_unique<TActWalker>();
    pgcMain = new TActivityView(*Walker, this);
    setCentralWidget(pgcMain);
    // The actions come before the menus, which buildMainMenus assembles from them, and after
    // pgcMain, which receives three feature actions at the end of createActions.
    createActions();
    createMenus();
    // The status area must exist before retranslate runs below, since retranslate sets its cancel
    // text and may write panel 0.
    createStatusBar();
    setAcceptDrops(true);
    setMinimumSize(500, 400);
    resize(DesignedWidth, DesignedHeight);
    // Any state change of the view reruns the enable rules; a refresh first rewrites panel 0 with
    // the resting text and then reruns the rules.
    connect(pgcMain, &TActivityView::stateChanged, this, &TfrmMain::updateActions);
    connect(pgcMain, &TActivityView::refreshed, this, [this] {
        showCheckResult();
        updateActions();
    });

    // Rules whose inputs change without a signal are evaluated again at most 300 ms later, and the
    // timer keeps running until the destructor stops it.
    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(IdleUpdateMs);
    connect(m_idleTimer, &QTimer::timeout, this, &TfrmMain::updateActions);
    m_idleTimer->start();

    // Every window retranslates itself on a language change.
    Retranslator::followLanguage(this);
    // One pass now gives the window its texts; the attached callback repeats the same pass on each
    // later language change.
    retranslate();
    Retranslator::attach(this, [this] { retranslate(); });
    // The final updateActions runs once every feature set, the chooser state and the database
    // outcome are in place.
    startUp(setup);
    updateActions();
}

// Only a configured window tries the database, and only when the setup asks for it. A failed
// connection is reported and leaves m_db null, so database() returns null and the walker gets no
// display-name lookup.
void TfrmMain::startUp(const TMainWindowSetup &setup)
{
    m_showMainForm = setup.configured;
    m_startFile = setup.startFile;
    // The window's place is kept under its own settings section. The two sizes passed are the same
    // designed and minimum sizes the constructor uses. The place is saved only by the destructor
    // of a shown window.
    m_place = new WindowPlace(this, IniSections::mainWindow(), QSize(DesignedWidth, DesignedHeight),
                              QSize(500, 400));
    // The query log runs only in debug mode; the destructor finishes it with the database's
    // diagnostic totals.
    if (AppConfig.debugMode)
        m_log.start(AppConfig.UserFilesDir());

    if (m_showMainForm && setup.connectDatabase) {
        m_db = std::make_unique<TVNDatabase>();
        if (AppConfig.debugMode)
            m_db->setDiagnostics(true);
        try {
            m_db->ConnectDatabase(AppConfig.DataFile(QLatin1String(TVNDatabase::FileName)));
        } catch (const EDBError &e) {
            prompter()->message(PromptIcon::Error, e.message());
            // Resetting after the error means later code sees no database at all, rather than an
            // unconnected one.
            m_db.reset();
        }
    }
    if (m_db)
        Walker->setDisplayNameLookup(trainsetNameLookup(m_db.get()));
}

TfrmMain::~TfrmMain()
{
    // The timer is stopped first so updateActions cannot fire while the parts it reads are being
    // destroyed.
    m_idleTimer->stop();
    // The activity goes without status steps: nothing may run events while
    // the window is being taken apart.
    pgcMain->showFile(nullptr);
    // The view is emptied before Walker is reset because the view was built on a reference to the
    // walker.
    pgcMain->clearActivity();
    Walker.reset();
    if (m_showMainForm) {
        AppConfig.WriteIni();
        m_place->save();
    }
    if (AppConfig.debugMode)
        m_log.finish(m_db ? m_db->diagnosticTotals() : TDBDiagnostics());
    m_db.reset();
    // The process's sink is unset only while it still points at this window's area, so a sink
    // installed elsewhere is left alone.
    if (statusSink() == m_status)
        setStatusSink(nullptr);
}

void TfrmMain::createActions()
{
    actOpen = newAction(this, "actOpen", uiicons::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    actCAct = newAction(this, "actCAct", uiicons::CheckActivity, QKeySequence(Qt::Key_F3));
    // Checkable because its checked state mirrors whether the chooser is visible (set in
    // updateActions and on closedByUser).
    actCAct->setCheckable(true);
    actActStat = newAction(this, "actActStat", uiicons::ActivityStat);
    actExit = newAction(this, "mnuExit", uiicons::Exit, QKeySequence(Qt::ALT | Qt::Key_F4));
    // An entry of the menu bar itself: shown as its text, without a picture.
    actAbout = newAction(this, "mnuAbout", uiicons::About);
    // The picture set by newAction is removed here.
    actAbout->setIcon(QIcon());
    actSaves = newAction(this, "actSaves", uiicons::OpenFolder, QKeySequence(Qt::Key_F10));
    // The generic folder picture from newAction is replaced by the saved-games file picture.
    actSaves->setIcon(savesimages::icon(savedimages::File));
    actUnAPK = newAction(this, "actUnAPK", uiicons::Install, QKeySequence(Qt::Key_F9));
    actTrainset = newAction(this, "actTrainset", uiicons::RollingStock, QKeySequence(Qt::Key_F7));
    actPrefs = newAction(this, "actPrefs", uiicons::Preferences, QKeySequence(Qt::CTRL | Qt::Key_Q));

    connect(actOpen, &QAction::triggered, this, &TfrmMain::actOpenExecute);
    connect(actCAct, &QAction::triggered, this, &TfrmMain::actCActExecute);
    connect(actExit, &QAction::triggered, this, &QWidget::close);
    connect(actPrefs, &QAction::triggered, this, &TfrmMain::actPrefsExecute);
    connect(actActStat, &QAction::triggered, this, [this] {
        // Checked again at trigger time; the modal dialog reads the walker's statistics by pointer
        // and ends before this lambda returns.
        if (!activityOpen())
            return;
        TfrmStat dlg(this);
        dlg.SetStatSource(&Walker->Stat());
        dlg.exec();
    });
    // The windows of their own.
    const auto opens = [this]<class Window>(QAction *action, Window *) {
        connect(action, &QAction::triggered, this, [this] {
            Window dlg(this);
            dlg.exec();
        });
    };
    opens(actSaves, static_cast<TfrmSaves *>(nullptr));
    opens(actUnAPK, static_cast<TfrmInstall *>(nullptr));
    connect(actTrainset, &QAction::triggered, this, [this] {
        TfrmTrainset dlg(this);
        // The trainset manager's request to check an activity goes through checkActivityFile, so
        // it gets the same header read and the same refusal while a walk runs.
        dlg.setCheckActivity([this](const QString &activity) { checkActivityFile(activity); });
        dlg.exec();
    });
    connect(actAbout, &QAction::triggered, this, [this] {
        QApplication::beep();
        TfrmAbout dlg(this);
        dlg.exec();
    });

    // Each feature set is built with a reference to this window. m_features is the list
    // updateActions walks, so a set missing from it gets no enable rule run.
    m_consistStats = new TConsistStatCommands(*this);
    m_timeTables = new TTimeTableCommands(*this);
    m_stock = new TStockCommands(*this);
    m_activityCommands = new TActivityCommands(*this);
    m_backup = new TBackupCommands(*this);
    m_debug = new TDebugCommands(*this);
    m_fileChecks = new TFileCheckCommands(*this);
    m_usage = new TUsageCommands(*this);
    m_features = {m_consistStats, m_timeTables, m_stock, m_activityCommands,
                  m_backup,       m_debug,      m_fileChecks, m_usage};
    // The view receives the feature actions it offers on elements; m_consistStats and m_timeTables
    // must exist first.
    pgcMain->setElementCommands(m_consistStats->actConStat, m_timeTables->actTimeTbl,
                                m_timeTables->actWorkTbl);
}

void TfrmMain::createMenus()
{
    // The language menu is built from what buildMainMenus returns; its entries are filled only on
    // the first show.
    m_language = new TLanguageMenu(buildMainMenus(*this));
    connect(m_language, &TLanguageMenu::chosen, this, &TfrmMain::SetAppLang);
}

void TfrmMain::createStatusBar()
{
    StatusArea::Options options;
    options.stretch[0] = 2;
    options.stretch[1] = 1;
    options.stretch[2] = 0;
    // The cancel link's text is set in retranslate; runFileCheck turns the cancelable state on and
    // off around a check.
    options.cancelLink = true;
    options.waitCursorWhileShown = true;
    m_status = new StatusArea(this, options);
    setStatusBar(m_status);
    // Work that reports into the bar (the chooser's reading, a backup)
    // leaves the check's result there when it ends.
    m_status->setRestingText([this] { return restingStatus(); });
    // A report for panel 0 means panel 0 now holds other text, so the flag drops. A negative value
    // sets the flag, read here as the resting text being back. Higher panels leave the flag
    // unchanged.
    connect(m_status, &StatusArea::statusShown, this, [this](int panel) {
        if (panel <= 0)
            m_panel0Resting = panel < 0;
    });
    // Set last, once the area is fully configured; the destructor releases it.
    setStatusSink(m_status);
}

// ---------------------------------------------------------------------------
// Texts and language

void TfrmMain::retranslate()
{
    // An empty AppName falls back to "Velnor".
    setWindowTitle(AppName.isEmpty() ? QStringLiteral("Velnor") : AppName);
    windowtexts::translateWindow(this, Form);
    m_status->setCancelText(
        windowtexts::text("TfrmMain.lblCancel.text", QStringLiteral("Stop the operation")));
    // The result of the last check is said again in the new language.
    if (m_panel0Resting)
        showCheckResult();
    pgcMain->retranslate();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    // First show only: the translation module gets the configured language and the language menu
    // builds its entries. m_shownOnce also gates followSettings' language switch.
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (TTsiModule *module = TTsiModule::instance())
            module->setActiveLanguage(AppConfig.ActiveLanguage);
        m_language->build();
    }
    QMainWindow::showEvent(event);
}

void TfrmMain::actPrefsExecute()
{
    // The folder is captured before the dialog can change it; the inner block destroys the dialog
    // before followSettings compares the folders.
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
    // Switches only after the first show, and only when the stored language differs from the
    // module's, keeping the menu's check mark in step.
    if (module && m_shownOnce && module->activeLanguage() != AppConfig.ActiveLanguage) {
        module->setActiveLanguage(AppConfig.ActiveLanguage);
        m_language->check(AppConfig.ActiveLanguage);
    }
    if (AppConfig.MSTSDir != previousFolder) {
        // The open activity and its lists belong to the other installation.
        if (activityOpen())
            ClearActivity();
        // A visible, idle chooser rereads at once; a busy or hidden one is left untouched.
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
    m_language->check(Lang);
    // Only the activity view is retranslated here; the prompt tells the user that a restart
    // completes the change.
    pgcMain->retranslate();
    prompter()->message(PromptIcon::Information, sNeedRestart);
}

// ---------------------------------------------------------------------------
// The open activity

QString TfrmMain::statusText(int panel) const
{
    return m_status->text(panel);
}

void TfrmMain::ClearActivity()
{
    // The clearing step is shown while the view, walker and timetables empty, then panel 0 is
    // cleared.
    m_status->ShowStatus(sActCtrlClear, 0);
    // Clearing the unreadable name stops restingStatus from reporting a failed check that no
    // longer applies.
    m_unreadableAct.clear();
    pgcMain->clearActivity();
    if (Walker)
        Walker->Clear();
    m_timeTables->clear();
    m_status->ClearStatus();
}

QString TfrmMain::openActivityFile() const
{
    // Returns the FileName of the first etActivity element in row order; an empty list, or one
    // without an activity element, gives an empty string.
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

void TfrmMain::ControlAct(const TActData &ActData)
{
    // The walk lets events run at each step: nothing may replace what it
    // walks until it is done.
    if (m_walking)
        return;
    // m_walking is set before the chooser is disabled and the rules run, so Open, the check
    // command and drops go off at once.
    m_walking = true;
    if (m_chooser)
        m_chooser->setEnabled(false);
    updateActions();
    // The guard runs on every exit, including the two early returns and any exception that leaves
    // the walk. It restores the chooser, list painting and the rules.
    const auto walkDone = qScopeGuard([this] {
        m_walking = false;
        if (m_chooser)
            m_chooser->setEnabled(true);
        pgcMain->VSTList->setUpdatesEnabled(true);
        updateActions();
    });

    // Any opened file tree is dropped, and painting of the list is held off until the walk ends.
    pgcMain->showFile(nullptr);
    pgcMain->VSTList->setUpdatesEnabled(false);
    ClearActivity();
    m_unreadableAct.clear();

    // The walker is configured from the settings on each check, so a preferences change takes
    // effect at the next one.
    Walker->CheckSet = AppConfig.AsCheckSet();
    Walker->setMstsDir(AppConfig.MSTSDir);
    Walker->setQuiet(AppConfig.errIgnore);
    Walker->CallbackGetStat = [this] { m_status->ShowStatus(sActCtrlGetStat, 0); };
    // The walker reports its step count once, which starts the progress bar; each control step
    // advances it by one. Prepare(120) followed by 120 control calls fills the bar exactly.
    Walker->CallbackPrepare = [this](int steps) {
        m_status->ShowStatus(sActCtrlControl, 0);
        m_status->progressBegin(steps);
    };
    Walker->CallbackControl = [this] { m_status->progressStep(); };
    // Only EConvertError is handled here; any other exception leaves through the scope guard.
    try {
        Walker->WalkFile(ActData.FullFileName);
    } catch (const EConvertError &e) {
        // A header value that must be a number is not: nothing is shown.
        Walker->Clear();
        m_status->ClearStatus();
        m_status->progressEnd();
        prompter()->message(PromptIcon::Error, e.message());
        return;
    }

    // An empty plain structure marks an activity that could not be read. The current fields are
    // cleared so nothing downstream treats the old activity as open. m_unreadableAct makes
    // restingStatus name the file.
    if (Walker->StructPlain().isEmpty()) {
        // It did not parse, is no activity or has gone: say so rather than
        // show an empty check as a clean one.
        currentAct.clear();
        m_actFullFile.clear();
        currentActName.clear();
        currentRoute.clear();
        m_unreadableAct = ActData.FileName;
        m_status->ClearStatus();
        m_status->progressEnd();
        showCheckResult();
        return;
    }

    // The current fields are set only after a walk produced a structure.
    currentAct = ActData.FileName;
    m_actFullFile = ActData.FullFileName;
    currentActName = ActData.Activity;
    currentRoute = ActData.Route;

    m_status->ShowStatus(sActCtrlPrepare, 0);
    pgcMain->showActivity();
    pgcMain->VSTList->setUpdatesEnabled(true);
    m_status->ClearStatus();
    showCheckResult();
    // progressEnd comes after the result is shown, so panel 0 already holds the summary when the
    // bar goes away.
    m_status->progressEnd();
}

void TfrmMain::showCheckResult()
{
    // Panel 0 gets the resting text and the flag records it, so retranslate can rewrite it in a
    // new language.
    m_status->setText(0, restingStatus());
    m_panel0Resting = true;
}

QString TfrmMain::restingStatus() const
{
    // Priority: a failed check's file name first, then the open activity's file-count summary,
    // then the node count of a shown file's tree; otherwise empty.
    if (!m_unreadableAct.isEmpty())
        return fmt(sActCtrlUnreadable, m_unreadableAct);
    if (activityOpen())
        return countWalkFiles(elementList()).summary();
    if (pgcMain->showsFile() && openedFileData())
        return fmt(sNodeCount, openedFileData()->Items()->Count());
    return QString();
}

void TfrmMain::OpenFile(const QString &FileName)
{
    if (m_walking)
        return; // the check under way keeps its activity
    // The loading status stays until the parse fails or the file is shown.
    m_status->ShowStatus(sFileLoading, 0);
    // The old tree is released before the new file is parsed.
    if (pgcMain->showsFile())
        pgcMain->showFile(nullptr);

    TSIMISAParseMetadata status;
    // The unique_ptr takes the returned tree. The options ask for a signature check and for
    // problems to be reported.
    std::unique_ptr<TrmTreeNonView> tree(
        LoadSIMISAFile(FileName, status,
                       SIMISALoadOption::CheckSignature | SIMISALoadOption::Report));
    // A null tree means the load failed: the open activity, if any, stays.
    if (!tree) {
        // The reporter has said why. A checked activity stays as it was.
        m_status->ClearStatus();
        updateActions();
        return;
    }

    // The activity is closed only after the file parsed. The tree is moved into the view, which
    // switches to the tree page.
    ClearActivity();
    pgcMain->showFile(std::move(tree), FileName);
    pgcMain->setCurrentWidget(pgcMain->tabTree);
    showCheckResult();
    updateActions();
}

void TfrmMain::OpenStartFile()
{
    // std::exchange empties the stored name, so the start file is handled at most once; a second
    // call returns at once.
    const QString file = std::exchange(m_startFile, QString());
    if (file.isEmpty())
        return;
    // The suffix test ignores case: "Route.ACT" is checked as an activity, while "loco.eng" opens
    // in the structure view.
    if (QFileInfo(file).suffix().compare(QLatin1String("act"), Qt::CaseInsensitive) == 0)
        checkActivityFile(file);
    else
        OpenFile(file);
}

void TfrmMain::checkActivityFile(const QString &path)
{
    TActData data;
    // The full name uses forward slashes; FileName keeps only the last component, and the route
    // name is derived from the full path.
    data.FullFileName = QDir::fromNativeSeparators(path);
    data.FileName = QFileInfo(path).fileName();
    data.Route = RouteNameOfPath(data.FullFileName);
    {
        // The check reads the file again and says why it cannot: once.
        const ParseErrorCollector saidByTheCheck;
        TActivityList::readHeader(data);
    }
    // ControlAct reads the file again and itself refuses while a walk runs.
    ControlAct(data);
}

// ---------------------------------------------------------------------------
// Enable rules

TfrmMain::BusyScope::BusyScope(TfrmMain &window, bool waitCursor)
    : m_window(window), m_waitCursor(waitCursor ? std::make_unique<WaitCursor>() : nullptr)
{
    // The busy flag is set and the rules rerun at once, so interfering commands go off before the
    // long work starts.
    m_window.m_busy = true;
    m_window.updateActions();
}

TfrmMain::BusyScope::~BusyScope()
{
    // The wait cursor is restored before the flag drops and the rules rerun.
    m_waitCursor.reset();
    m_window.m_busy = false;
    m_window.updateActions();
}

void TfrmMain::updateActions()
{
    // Nothing may open another file while a check walks the activity.
    actOpen->setEnabled(!m_walking);
    actActStat->setEnabled(activityOpen());
    // Each feature set in m_features evaluates its own rule; then the view's commands run theirs.
    for (TMainCommands *feature : m_features)
        feature->updateActions();
    pgcMain->updateActions();
    // m_chooser is a QPointer, so a destroyed chooser reads as null: the check command stays
    // enabled unless a walk runs, and it shows unchecked.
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

void TfrmMain::setChooser(TfrmAct *chooser)
{
    m_chooser = chooser;
    if (chooser) {
        // Each call connects the given chooser afresh: a chosen activity is walked, its state
        // changes rerun the rules, and a user close unchecks actCAct.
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
    // The list is kept semicolon-separated here; Qt's name filters separate patterns with spaces,
    // so "*.act;*.con" becomes "*.act *.con".
    patternQt.replace(u';', u' ');
    const QString filter = windowtexts::text("TfrmMain.dlgOpen.item0", QStringLiteral("MSTS files"))
        + QLatin1String(" (") + patternQt + QLatin1String(");;")
        + windowtexts::text("TfrmMain.dlgOpen.item1", QStringLiteral("All files"))
        + QLatin1String(" (*)");
    const QString fileName = QFileDialog::getOpenFileName(
        this, windowtexts::text("TfrmMain.dlgOpen.text", QString()),
        DialogFolders::start(DialogFolders::mstsFiles()), filter);
    // A cancelled dialog returns an empty name. A name whose file does not exist is dropped as
    // well.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    // The folder is remembered only for a file that will actually be opened.
    DialogFolders::remember(DialogFolders::mstsFiles(), fileName);
    OpenFile(fileName);
}

void TfrmMain::actCActExecute()
{
    if (!m_chooser)
        return;
    // Toggles the chooser; the check mark follows through updateActions.
    if (m_chooser->isVisible())
        m_chooser->close();
    else
        m_chooser->show();
    updateActions();
}

// ---------------------------------------------------------------------------
// Drag and drop, closing

void TfrmMain::dragEnterEvent(QDragEnterEvent *event)
{
    // Only URL drags are accepted, and none while a walk runs; without acceptance no drop event
    // follows.
    if (event->mimeData()->hasUrls() && !m_walking)
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    // Only local files are passed on; dropFiles checks the walking state again.
    dropFiles(droppedLocalFiles(event->mimeData()));
}

void TfrmMain::dropFiles(const QStringList &files)
{
    if (m_walking)
        return;
    // Two or more files only warn; an empty list does nothing.
    if (files.size() > 1) {
        prompter()->message(PromptIcon::Warning, sOnlyOneFile);
        return;
    }
    if (files.size() == 1)
        OpenFile(files.first());
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // The terminating flag is set first so work still running can tell that the program is ending.
    // The backup, for one, skips its report then.
    SetApplicationTerminating(true);
    if (m_chooser)
        m_chooser->close();
    QMainWindow::closeEvent(event);
}
