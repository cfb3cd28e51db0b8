// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/installer/frminstall.h"

#include "ui/managers/installer/apkelemmodel.h"
#include "ui/managers/installer/frmundo.h"

#include "core/config/appconfigurator.h"
#include "core/config/dialogfolders.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/msts/mstsvalues.h"
#include "ui/common/sharedcolors.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "core/platform/shell.h"
#include "packages/historycaption.h"
#include "text/textcodec.h"
#include "ui/common/checkmarks.h"
#include "ui/common/headerclicks.h"
#include "ui/common/listgrid.h"
#include "ui/common/prefixsearchview.h"
#include "ui/common/namedaction.h"
#include "ui/common/droppedfiles.h"
#include "ui/common/retranslator.h"
#include "ui/common/rowcolors.h"
#include "ui/common/sortindicator.h"
#include "ui/common/statusarea.h"
#include "ui/common/textview.h"
#include "ui/common/uiicons.h"
#include "ui/common/waitcursor.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The window's object name and the prefix of every text key it looks up.
const QString Form = QStringLiteral("TfrmInstall");
const QSize DesignedSize(640, 480);
// History items of the File menu are told from its fixed entries by this tag.
constexpr int HistoryTag = 99999;

// Builds the key from the window's name, so text("lvwInfo.col0", "Parameter") looks up
// "TfrmInstall.lvwInfo.col0" and falls back to "Parameter".
QString text(const char *key, const char *fallback)
{
    return windowtexts::text(Form + u'.' + QLatin1String(key), QLatin1String(fallback));
}

} // namespace

TfrmInstall::TfrmInstall(QWidget *parent) : QDialog(parent)
{
    setObjectName(Form);
    setModal(true);
    setSizeGripEnabled(true);
    setAcceptDrops(true);

    // The actions must exist first: setUpGrid puts actPreview and actOpenInstalled in the list's
    // menu, and createMenus adds all of them to the menu bar.
    createActions();

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));

    auto *tabInfo = new QWidget;
    tabInfo->setObjectName(QStringLiteral("tabInfo"));
    lblPackage = new QLabel(tabInfo);
    lblPackage->setObjectName(QStringLiteral("lblPackage"));
    lvwInfo = new QTreeWidget(tabInfo);
    lvwInfo->setObjectName(QStringLiteral("lvwInfo"));
    lvwInfo->setColumnCount(2);
    lvwInfo->setRootIsDecorated(false);
    lvwInfo->setColumnWidth(0, 240);
    // A page: its caption above the view that takes the spare height.
    const auto addPage = [this](QWidget *page, QWidget *caption, QWidget *view) {
        auto *column = new QVBoxLayout(page);
        column->addWidget(caption);
        column->addWidget(view, 1);
        pages->addTab(page, QString());
    };
    addPage(tabInfo, lblPackage, lvwInfo);

    auto *tabFiles = new QWidget;
    tabFiles->setObjectName(QStringLiteral("tabFiles"));
    auto *lblMark = new QLabel(tabFiles);
    lblMark->setObjectName(QStringLiteral("lblMark"));
    // The model works on the list held inside m_installer, so any code that changes that list in
    // place must wrap the change in beginReset/endReset or call refreshRows afterwards.
    m_model = new TAPKElemModel(m_installer.PackageData.Files, this);
    // Finding by typing looks at the file names only.
    lvwElem = new PrefixSearchView(
        [this](int start, const QString &typed) { return m_installer.findByPrefix(start, typed); },
        tabFiles);
    lvwElem->setObjectName(QStringLiteral("lvwElem"));
    lvwElem->setModel(m_model);
    setUpGrid(lvwElem, {actPreview, actOpenInstalled}, {.oneLine = true, .gridLines = false});
    lvwElem->setColumnWidth(0, 160);
    lvwElem->setColumnWidth(1, 260);
    lvwElem->setColumnWidth(2, 70);
    // Both the viewport and the view are filtered, so eventFilter sees the events of each and
    // checkmarks::toggledRows can turn them into check toggles.
    lvwElem->viewport()->installEventFilter(this);
    lvwElem->installEventFilter(this);
    lblMark->setBuddy(lvwElem);
    addPage(tabFiles, lblMark, lvwElem);

    auto *tabPreview = new QWidget;
    tabPreview->setObjectName(QStringLiteral("tabPreview"));
    lblPreview = new QLabel(tabPreview);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    txtFile = newTextView(tabPreview, QStringLiteral("txtFile"), 12);
    // Tab stops every 16 dialog units: four average characters.
    txtFile->setTabStopDistance(4 * QFontMetricsF(font()).averageCharWidth() * 2);
    addPage(tabPreview, lblPreview, txtFile);

    StatusArea::Options look;
    // The first status part takes the spare width; part 2 does not grow.
    look.stretch[0] = 1;
    look.stretch[2] = 0;
    look.sizeGrip = false;
    m_status = new StatusArea(this, look);
    // When the status area has nothing else to show, it shows the working folder in native
    // separators.
    m_status->setRestingText([this] { return QDir::toNativeSeparators(m_installer.workingFolder); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    // createMenus creates mnuHistory, which BuildHistoryMenu below depends on.
    layout->setMenuBar(createMenus());
    layout->addWidget(pages, 1);
    layout->addWidget(m_status);

    // A left click on a header sorts by that column; each click reverses its direction.
    onHeaderLeftClick(lvwElem, [this](int column) { SortBy(column); });
    connect(lvwElem, &QAbstractItemView::doubleClicked, this, &TfrmInstall::actPreviewExecute);
    connect(lvwElem->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmInstall::updateActions);

    m_place = new WindowPlace(this, IniSections::installerWindow(), DesignedSize, QSize(480, 320));
    // The working folder starts as the installation folder; showEvent sets it back on every
    // showing, so a folder picked with actSetWrkFldr lasts only until the window is shown again.
    m_installer.workingFolder = AppConfig.MSTSDir;
    BuildHistoryMenu();
    Retranslator::translate(this, [this] { retranslate(); });
    showWorkingFolder();
    updateActions();
}

TfrmInstall::~TfrmInstall()
{
    // Saves the window's placement when the window is destroyed, as well as after each opening and
    // after the history is cleared.
    writeSettings();
}

void TfrmInstall::createActions()
{
    actOpen = newAction(this, "actOpen", QKeySequence(Qt::CTRL | Qt::Key_O));
    actOpen->setIcon(uiicons::icon(uiicons::Open));
    actSetWrkFldr = newAction(this, "actSetWrkFldr", QKeySequence(Qt::CTRL | Qt::Key_D));
    actSetWrkFldr->setIcon(uiicons::icon(uiicons::OpenFolder));
    actRescan = newAction(this, "actRescan", QKeySequence(Qt::Key_F5));
    actRescan->setIcon(uiicons::icon(uiicons::Refresh));
    actInstall = newAction(this, "actInstall", QKeySequence(Qt::Key_F9));
    actInstall->setIcon(uiicons::icon(uiicons::Save));
    actPreview = newAction(this, "actPreview");
    actOpenInstalled = newAction(this, "actOpenInstalled");
    actOpenInstalled->setIcon(uiicons::icon(uiicons::OpenFile));
    marks.create(this, [this](MarkOperation operation) { CheckHandler(operation); });
    actClearHistory = newAction(this, "actClearHistory");
    actUndo = newAction(this, "actUndo");
    actClose = newAction(this, "actClose", QKeySequence(Qt::ALT | Qt::Key_F4));
    // Adding the actions to the window keeps their shortcuts active while it has focus, even when
    // no menu is open.
    for (QAction *a : {actOpen, actSetWrkFldr, actRescan, actInstall, actClose})
        addAction(a);

    connect(actOpen, &QAction::triggered, this, &TfrmInstall::actOpenExecute);
    connect(actSetWrkFldr, &QAction::triggered, this, &TfrmInstall::actSetWrkFldrExecute);
    // Rescan reads the same package again; with nothing opened the path is empty and OpenPackage
    // returns at once.
    connect(actRescan, &QAction::triggered, this, [this] { OpenPackage(m_installer.PackageFile); });
    connect(actInstall, &QAction::triggered, this, &TfrmInstall::actInstallExecute);
    connect(actPreview, &QAction::triggered, this, &TfrmInstall::actPreviewExecute);
    connect(actOpenInstalled, &QAction::triggered, this, &TfrmInstall::actOpenInstalledExecute);
    connect(actClearHistory, &QAction::triggered, this, &TfrmInstall::actClearHistoryExecute);
    connect(actUndo, &QAction::triggered, this, &TfrmInstall::actUndoExecute);
    connect(actClose, &QAction::triggered, this, &QWidget::close);
}

QMenuBar *TfrmInstall::createMenus()
{
    auto *bar = new QMenuBar(this);
    QMenu *mnuFile = addNamedMenu(bar, "mnuFile", "File");
    mnuFile->addAction(actOpen);
    mnuFile->addAction(actSetWrkFldr);
    mnuFile->addAction(actRescan);
    mnuFile->addSeparator();
    mnuFile->addAction(actInstall);
    mnuFile->addAction(actUndo);
    mnuFile->addSeparator();
    mnuHistory = addNamedMenu(mnuFile, "mnuHistory", "History");
    // History items go in above this separator, so the separator and "Clear history" stay at the
    // bottom.
    m_historySeparator = mnuHistory->addSeparator();
    mnuHistory->addAction(actClearHistory);
    mnuFile->addSeparator();
    mnuFile->addAction(actClose);
    // The history is rebuilt each time the File menu opens, so it shows entries added since the
    // menu was last built.
    connect(mnuFile, &QMenu::aboutToShow, this, &TfrmInstall::BuildHistoryMenu);

    QMenu *mnuList = addNamedMenu(bar, "mnuList", "List");
    mnuList->addAction(actPreview);
    marks.addSection(mnuList);
    mnuList->addAction(actOpenInstalled);
    return bar;
}

void TfrmInstall::retranslate()
{
    windowtexts::translateWindow(this, Form);
    // "Dbl Click" stands in the shortcut column of the preview command.
    actPreview->setText(actPreview->text().section(u'\t', 0, 0) + u'\t'
                        + windowtexts::text("TfrmMain.DblClick.text", QStringLiteral("Dbl Click")));
    m_model->retranslate();
    lvwInfo->setHeaderLabels({text("lvwInfo.col0", "Parameter"), text("lvwInfo.col1", "Value")});
    // The info rows are rebuilt so their captions use the new language.
    if (m_opened)
        fillInfo();
    // Empty, the window says how to fill it.
    lblPackage->setText(m_opened ? fmt(sAPKFileAPK, QFileInfo(m_installer.PackageFile).fileName())
                                 : sAPKHowToOpen);
    BuildHistoryMenu();
}

void TfrmInstall::showWorkingFolder()
{
    m_status->setText(0, QDir::toNativeSeparators(m_installer.workingFolder));
    m_status->setText(1, QString());
}

void TfrmInstall::writeSettings()
{
    m_place->save();
}

void TfrmInstall::OpenPackage(const QString &path)
{
    if (path.isEmpty())
        return;
    // The preview belongs to the previous rows, which the new reading replaces.
    txtFile->clear();
    lblPreview->clear();
    bool read = false;
    {
        const WaitCursor wait;
        // m_status serves as the status sink only while the package is being read.
        const StatusSinkScope scope(m_status);
        // The entries start in file order, every one marked.
        m_model->beginReset();
        read = m_installer.open(path);
        m_model->endReset();
    }
    // A package that could not be read leaves the one shown before.
    m_opened = m_opened || read;
    if (m_opened) {
        fillInfo();
        lblPackage->setText(fmt(sAPKFileAPK, QFileInfo(m_installer.PackageFile).fileName()));
    }
    // Only packages that were read go into the history.
    if (read)
        AppConfig.AddInstallerHistory(path);
    // Placement and history are written at once, not only when the window is destroyed.
    writeSettings();
    showWorkingFolder();
    updateActions();
    if (read)
        m_installer.warnSerialMismatch();
}

void TfrmInstall::fillInfo()
{
    lvwInfo->clear();
    const TActivityPackage &p = m_installer.PackageData;
    auto row = [this](QTreeWidgetItem *group, const QString &caption, const QString &value) {
        new QTreeWidgetItem(group, {caption, value});
    };
    // Two groups: what the package declares, and what the working folder holds for that route, as
    // the installer counted it during open.
    QTreeWidgetItem *package = addGroupRow(lvwInfo, text("lvwInfo.group0", "Package data"));
    row(package, sRouteName, p.RouteName);
    row(package, sRouteDir, p.RouteDir);
    row(package, sRouteID, p.RouteID);
    row(package, sTrackDBSerial, QString::number(p.RouteTrackSerial));
    row(package, sFileCount, QString::number(p.Files.size()));
    // A negative size from GetFileSize is shown as 0.
    row(package, sAPKSize, installerKb(std::max<qint64>(GetFileSize(m_installer.PackageFile), 0)));
    row(package, sFileListSize, installerKb(p.totalFileSize()));
    QTreeWidgetItem *route = addGroupRow(lvwInfo, text("lvwInfo.group1", "Current route data"));
    row(route, sAPKWrkFolder, QDir::toNativeSeparators(m_installer.workingFolder));
    row(route, sRouteDir, m_installer.routeDirShort.isEmpty() ? sAPKNoRoute : m_installer.routeDirShort);
    row(route, sTrackDBSerial, m_installer.routeExists ? QString::number(m_installer.tdbVer) : sTDBNotFoundShort);
    row(route, sFileCountNotExists, QString::number(m_installer.missingCount));
    // Existing files are the equal ones plus the differing ones: 3 equal and 2 different give 5.
    row(route, sFileCountExists, QString::number(m_installer.equalCount + m_installer.differentCount));
    row(route, sFileCountIdent, QString::number(m_installer.equalCount));
    row(route, sFileCountDiff, QString::number(m_installer.differentCount));
    lvwInfo->expandAll();
}

void TfrmInstall::updateActions()
{
    const bool any = !m_installer.PackageData.Files.isEmpty();
    const QList<int> rows = selectedRows();
    actRescan->setEnabled(!m_installer.PackageFile.isEmpty());
    // Install is enabled only when at least one entry is marked.
    actInstall->setEnabled(m_installer.markedCount() > 0);
    actPreview->setEnabled(!rows.isEmpty());
    // Open is enabled only when the first returned row, which is the focused one if it is
    // selected, names a file that is on disk now; the disk is checked on every selection change.
    actOpenInstalled->setEnabled(!rows.isEmpty() && !existingFile(rows.first()).isEmpty());
    marks.setEnabled(any);
}

QList<int> TfrmInstall::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : lvwElem->selectionModel()->selectedRows())
        rows.append(index.row());
    // Rows are sorted, and then the focused row is moved to the front if it is selected: with {7,
    // 2, 5} selected and focus on 5 the result is {5, 2, 7}; with focus on an unselected row 4 it
    // is {2, 5, 7}.
    std::sort(rows.begin(), rows.end());
    const QModelIndex current = lvwElem->currentIndex();
    // The focused row first: preview and open take it.
    if (current.isValid() && rows.removeOne(current.row()))
        rows.prepend(current.row());
    return rows;
}

QString TfrmInstall::existingFile(int row) const
{
    // Out-of-range rows and refused entries never give a path.
    if (row < 0 || row >= m_installer.PackageData.Files.size())
        return {};
    const TAPKElem &e = m_installer.PackageData.Files.at(row);
    if (e.FileRefused)
        return {};
    const PathLookup onDisk = lookupPath(joinMstsPath(m_installer.workingFolder, e.FileRelName));
    // The path is returned only when the entry resolves to a file; a folder with that name gives
    // an empty string.
    return onDisk.kind == PathKind::File ? onDisk.path : QString();
}

void TfrmInstall::CheckHandler(MarkOperation operation)
{
    // The command works on the selected rows and changes the marks in place, so the rows are
    // repainted instead of reset.
    m_installer.mark(operation, selectedRows());
    m_model->refreshRows();
    updateActions();
}

void TfrmInstall::SortBy(int column)
{
    bool sorted = false;
    {
        const WaitCursor wait;
        // The reset wraps the sort because sorting reorders the Files list under the model.
        m_model->beginReset();
        sorted = m_installer.sortBy(column);
        m_model->endReset();
    }
    // When sortBy reports that nothing was sorted, the header indicator and actions are left as
    // they are.
    if (!sorted)
        return;
    showSortIndicator(lvwElem->horizontalHeader(), column, m_installer.SortOrder.ascending(column));
    updateActions();
}

void TfrmInstall::BuildHistoryMenu()
{
    // The menu may not exist yet when this is called, so the call does nothing then.
    if (!mnuHistory)
        return;
    for (QAction *a : mnuHistory->actions()) {
        // Only tagged items are removed; the separator and "Clear history" stay. Deletion is
        // deferred to the event loop.
        if (a->data().toInt() == HistoryTag) {
            mnuHistory->removeAction(a);
            a->deleteLater();
        }
    }
    const QStringList history = AppConfig.InstallerHistory();
    const QScreen *screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    // Captions are shortened to a third of the screen's free width, so 640 pixels on a screen 1920
    // wide; without any screen the limit is 400.
    const int limit = screen ? screen->availableGeometry().width() / 3 : 400;
    const QFontMetrics metrics(mnuHistory->font());
    // Once the tagged items are gone, the first action is the separator. Each item is inserted
    // before it, so the items keep the history's order from the top down.
    QAction *before = mnuHistory->actions().value(0);
    // The most recent package is the top item.
    for (const QString &path : history) {
        const QString caption = shortenHistoryCaption(
            QDir::toNativeSeparators(path), [&](const QString &s) { return metrics.horizontalAdvance(s); },
            limit);
        auto *a = new QAction(uiicons::icon(uiicons::OpenFile), caption, mnuHistory);
        a->setData(HistoryTag);
        // The path is captured by value, so each item opens its own package even after the history
        // changes.
        connect(a, &QAction::triggered, this, [this, path] { OpenPackage(path); });
        mnuHistory->insertAction(before, a);
    }
    actClearHistory->setEnabled(!history.isEmpty());
    // With an empty history the separator is hidden, so the menu does not start with a line above
    // "Clear history".
    m_historySeparator->setVisible(!history.isEmpty());
}

void TfrmInstall::actOpenExecute()
{
    const QStringList files = prompter()->chooseOpenFiles(
        text("dlgOpen.text", "Open package"), DialogFolders::start(DialogFolders::packages()),
        text("dlgOpen.item0", "APK packages") + QStringLiteral(" (*.apk);;")
            + text("dlgOpen.item1", "All files") + QStringLiteral(" (*)"));
    // Only the first chosen file is opened; its folder becomes the starting folder of the next
    // open dialog.
    if (files.isEmpty())
        return;
    DialogFolders::remember(DialogFolders::packages(), files.first());
    OpenPackage(files.first());
}

void TfrmInstall::actSetWrkFldrExecute()
{
    const QString folder =
        prompter()->chooseFolder(sAPKSpecifyDir, DialogFolders::start(DialogFolders::workingFolder()));
    if (folder.isEmpty())
        return;
    DialogFolders::remember(DialogFolders::workingFolder(), folder);
    // Stored with forward slashes like the rest of the installer's paths; the package is then read
    // again so it is compared against the new folder (nothing happens if none is open).
    m_installer.workingFolder = QDir::fromNativeSeparators(folder);
    showWorkingFolder();
    OpenPackage(m_installer.PackageFile);
}

void TfrmInstall::actInstallExecute()
{
    const StatusSinkScope scope(m_status);
    const TAPKInstallResult result = m_installer.install();
    // Entries refused while installing show as refused.
    m_model->refreshRows();
    showWorkingFolder();
    if (result.ok())
        m_status->announce(fmt(sAPKInstalled, result.written));
}

void TfrmInstall::actPreviewExecute()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // The first row is the focused one if it is selected; the entry's stored bytes are decoded as
    // MSTS text, and the window switches to the third page, the preview.
    const TAPKElem &e = m_installer.PackageData.Files.at(rows.first());
    txtFile->setPlainText(DecodeMSTSBytes(e.FileData));
    lblPreview->setText(fmt(sAPKFilePreviewLbl, entryFileName(e.FileRelName)));
    pages->setCurrentIndex(2);
}

void TfrmInstall::actOpenInstalledExecute()
{
    const QList<int> rows = selectedRows();
    const QString file = rows.isEmpty() ? QString() : existingFile(rows.first());
    if (!file.isEmpty())
        shell()->openPath(file);
}

void TfrmInstall::actUndoExecute()
{
    // The undo window runs modally over the installer's journal folder; when it closes, the open
    // package is read again so the presence columns and counts match the files on disk.
    TfrmUndo window(m_installer.journalFolder, this);
    window.exec();
    // Undoing changed the working folder's files.
    if (!m_installer.PackageFile.isEmpty())
        OpenPackage(m_installer.PackageFile);
}

void TfrmInstall::actClearHistoryExecute()
{
    // Writing an empty list clears the installer history in the settings.
    AppConfig.WriteListSection(IniSections::installerHistory(), QStringLiteral("file"), {});
    writeSettings();
    BuildHistoryMenu();
}

void TfrmInstall::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every showing compares with the current installation again.
    m_installer.workingFolder = AppConfig.MSTSDir;
    showWorkingFolder();
}

void TfrmInstall::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags that carry URLs are accepted, so other drags are refused.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmInstall::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    dropFiles(droppedLocalFiles(event->mimeData()));
}

void TfrmInstall::dropFiles(const QStringList &files)
{
    // Exactly one dropped file is opened; more than one shows a warning, and none does nothing.
    if (files.size() == 1)
        OpenPackage(files.first());
    else if (files.size() > 1)
        prompter()->message(PromptIcon::Warning, sOnlyOneFile);
}

bool TfrmInstall::eventFilter(QObject *watched, QEvent *event)
{
    // toggledRows returns a value only for an event it treats as toggling; such an event is
    // consumed even when no row is selected, so it never reaches the default handling.
    if (const auto rows = checkmarks::toggledRows(lvwElem, watched, event, [this] { return selectedRows(); })) {
        if (!rows->isEmpty()) {
            m_installer.toggle(*rows);
            m_model->refreshRows();
            updateActions();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
