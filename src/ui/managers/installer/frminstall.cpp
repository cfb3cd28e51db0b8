#include "ui/managers/installer/frminstall.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/msts/mstsvalues.h"
#include "core/msts/sharedcolors.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "core/platform/shell.h"
#include "core/platform/statussink.h"
#include "packages/historycaption.h"
#include "text/textcodec.h"
#include "ui/common/checkmarks.h"
#include "ui/common/namedaction.h"
#include "ui/common/droppedfiles.h"
#include "ui/common/retranslator.h"
#include "ui/common/rowcolors.h"
#include "ui/common/sortindicator.h"
#include "ui/common/uiicons.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString Form = QStringLiteral("TfrmInstall");
const QSize DesignedSize(640, 480);
// Unmarked rows.
const QColor Cream(255, 251, 240);
// History items of the File menu are told from its fixed entries by this tag.
constexpr int HistoryTag = 99999;

QString kb(qint64 bytes)
{
    return formatNumber(sConsistsFileSize, double(bytes) / 1024.0);
}

QString text(const char *key, const char *fallback)
{
    return windowtexts::text(Form + u'.' + QLatin1String(key), QLatin1String(fallback));
}

// Steps and progress of the open and the installation in the window's own
// status bar, while one of them runs.
class InstallerStatus : public StatusSink
{
public:
    InstallerStatus(QLabel *panel, QProgressBar *progress) : m_panel(panel), m_progress(progress) {}
    void ShowStatus(const QString &text, int panel) override
    {
        if (panel == 0)
            m_panel->setText(text);
        QApplication::processEvents();
    }
    void ClearStatus() override { m_panel->clear(); }
    void progressBegin(int maximum) override
    {
        m_progress->setRange(0, std::max(maximum, 1));
        m_progress->setValue(0);
        m_progress->show();
    }
    void progressSet(int position) override
    {
        m_progress->setValue(position);
        QApplication::processEvents();
    }
    void progressStep() override { progressSet(m_progress->value() + 1); }
    void progressEnd() override { m_progress->hide(); }
    void cancelableBegin() override {}
    bool cancelablePoll() override { return false; }
    void cancelableEnd() override {}
    void processEvents() override { QApplication::processEvents(); }

private:
    QLabel *m_panel;
    QProgressBar *m_progress;
};

} // namespace

// The file list's model over the package's entries (no copies).
class TAPKElemModel : public QAbstractTableModel
{
public:
    TAPKElemModel(const QList<TAPKElem> *files, QObject *parent)
        : QAbstractTableModel(parent), m_files(files)
    {
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    // Around changes of the list itself (open, sort).
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void refreshRows()
    {
        if (!m_files->isEmpty())
            emit dataChanged(index(0, 0), index(int(m_files->size()) - 1, ColumnCount - 1));
    }
    void refreshHeader() { emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1); }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_files->size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_files->size())
            return {};
        const TAPKElem &e = m_files->at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
            case 0: return entryFileName(e.FileRelName);
            case 1: return e.FileRelName;
            case 2: return kb(e.FileSize);
            case 3:
                if (e.FileRefused)
                    return text("lvwElem.refused", "refused: outside the working folder");
                return e.FileExists ? YesNoText(true) + QStringLiteral("; ") + (e.FileDiff ? sAPKDiff : sAPKNoDiff)
                                    : YesNoText(false);
            }
            return {};
        case Qt::ToolTipRole:
            return index.column() <= 1 ? QVariant(e.FileRelName) : QVariant();
        case Qt::CheckStateRole:
            return index.column() == 0 ? QVariant(e.FileChecked ? Qt::Checked : Qt::Unchecked) : QVariant();
        case Qt::DecorationRole:
            return index.column() == 0 ? QVariant(uiicons::icon(uiicons::OpenFile)) : QVariant();
        case Qt::BackgroundRole:
            if (e.FileRefused)
                return QColor::fromRgb(clMissingRow);
            return e.FileChecked ? QColor::fromRgb(clMarkedRow) : Cream;
        case Qt::TextAlignmentRole:
            return index.column() == 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
            return {};
        static const char *const fallback[ColumnCount] = {"File", "Relative path", "Size", "Present"};
        return windowtexts::text(QStringLiteral("TfrmInstall.lvwElem.col%1").arg(section),
                                 QLatin1String(fallback[section]));
    }

    static constexpr int ColumnCount = PackageInstaller::ColumnCount;

private:
    const QList<TAPKElem> *m_files;
};

namespace {

// Finding by typing looks at the file names only (column 0), from the
// current row on, wrapping once.
class TAPKElemView : public QTableView
{
public:
    TAPKElemView(const PackageInstaller *installer, QWidget *parent)
        : QTableView(parent), m_installer(installer)
    {
    }
    void keyboardSearch(const QString &search) override
    {
        if (!m_typed.isValid() || m_typed.elapsed() > QApplication::keyboardInputInterval())
            m_search.clear();
        m_typed.start();
        m_search += search;
        const int start = currentIndex().isValid() ? currentIndex().row() : 0;
        const int row = m_installer->findByPrefix(start, m_search);
        if (row >= 0) {
            const QModelIndex index = model()->index(row, 0);
            setCurrentIndex(index);
            scrollTo(index);
        }
    }

private:
    const PackageInstaller *m_installer;
    QString m_search;
    QElapsedTimer m_typed;
};

} // namespace

TfrmInstall::TfrmInstall(QWidget *parent) : QDialog(parent)
{
    setObjectName(Form);
    setModal(true);
    setSizeGripEnabled(true);
    setAcceptDrops(true);

    createActions();

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));

    auto *tabInfo = new QWidget;
    tabInfo->setObjectName(QStringLiteral("tabInfo"));
    lbl1 = new QLabel(tabInfo);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lvwInfo = new QTreeWidget(tabInfo);
    lvwInfo->setObjectName(QStringLiteral("lvwInfo"));
    lvwInfo->setColumnCount(2);
    lvwInfo->setRootIsDecorated(false);
    lvwInfo->setColumnWidth(0, 240);
    auto *infoLayout = new QVBoxLayout(tabInfo);
    infoLayout->addWidget(lbl1);
    infoLayout->addWidget(lvwInfo, 1);
    pages->addTab(tabInfo, QString());

    auto *tabFiles = new QWidget;
    tabFiles->setObjectName(QStringLiteral("tabFiles"));
    auto *lblMark = new QLabel(tabFiles);
    lblMark->setObjectName(QStringLiteral("lblMark"));
    m_model = new TAPKElemModel(&m_installer.PackageData.Files, this);
    lvwElem = new TAPKElemView(&m_installer, tabFiles);
    lvwElem->setObjectName(QStringLiteral("lvwElem"));
    lvwElem->setModel(m_model);
    lvwElem->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwElem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwElem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwElem->setWordWrap(false);
    lvwElem->setShowGrid(false);
    lvwElem->verticalHeader()->hide();
    lvwElem->verticalHeader()->setDefaultSectionSize(lvwElem->fontMetrics().height() + 6);
    lvwElem->horizontalHeader()->setStretchLastSection(true);
    lvwElem->horizontalHeader()->setHighlightSections(false);
    lvwElem->horizontalHeader()->setSectionsClickable(true);
    lvwElem->setColumnWidth(0, 160);
    lvwElem->setColumnWidth(1, 260);
    lvwElem->setColumnWidth(2, 70);
    lvwElem->setContextMenuPolicy(Qt::ActionsContextMenu);
    lvwElem->addAction(actPreview);
    lvwElem->addAction(actOpenFile1);
    lvwElem->viewport()->installEventFilter(this);
    lvwElem->installEventFilter(this);
    lblMark->setBuddy(lvwElem);
    auto *filesLayout = new QVBoxLayout(tabFiles);
    filesLayout->addWidget(lblMark);
    filesLayout->addWidget(lvwElem, 1);
    pages->addTab(tabFiles, QString());

    auto *tabPreview = new QWidget;
    tabPreview->setObjectName(QStringLiteral("tabPreview"));
    lbl2 = new QLabel(tabPreview);
    lbl2->setObjectName(QStringLiteral("lbl2Caption"));
    txtFile = new QPlainTextEdit(tabPreview);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setReadOnly(true);
    txtFile->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtFile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtFile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(12);
    txtFile->setFont(fixed);
    // Tab stops every 16 dialog units: four average characters.
    txtFile->setTabStopDistance(4 * QFontMetricsF(font()).averageCharWidth() * 2);
    auto *previewLayout = new QVBoxLayout(tabPreview);
    previewLayout->addWidget(lbl2);
    previewLayout->addWidget(txtFile, 1);
    pages->addTab(tabPreview, QString());

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    const int widths[3] = {300, 150, 50};
    for (int i = 0; i < 3; ++i) {
        m_status[i] = new QLabel(status);
        m_status[i]->setMinimumWidth(widths[i]);
        m_status[i]->setTextFormat(Qt::PlainText);
    }
    m_progress = new QProgressBar(status);
    m_progress->setMaximumWidth(150);
    m_progress->setTextVisible(false);
    m_progress->hide();
    status->addWidget(m_status[0], 1);
    status->addWidget(m_progress);
    status->addPermanentWidget(m_status[1]);
    status->addPermanentWidget(m_status[2]);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setMenuBar(createMenus());
    layout->addWidget(pages, 1);
    layout->addWidget(status);

    connect(lvwElem->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmInstall::SortBy);
    connect(lvwElem, &QAbstractItemView::doubleClicked, this, &TfrmInstall::actPreviewExecute);
    connect(lvwElem->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmInstall::updateActions);

    m_place = new WindowPlace(this, IniSections::installerWindow(), DesignedSize, QSize(480, 320));
    m_installer.workingFolder = AppConfig.MSTSDir;
    BuildHistoryMenu();
    retranslate();
    Retranslator::attach(this, [this] { retranslate(); });
    showWorkingFolder();
    updateActions();
}

TfrmInstall::~TfrmInstall()
{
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
    actOpenFile1 = newAction(this, "actOpenFile1");
    actOpenFile1->setIcon(uiicons::icon(uiicons::OpenFile));
    actChkAll = newAction(this, "actChkAll", QKeySequence(), PackageInstaller::MarkAll);
    actUnchkAll = newAction(this, "actUnchkAll", QKeySequence(), PackageInstaller::UnmarkAll);
    actInvert = newAction(this, "actInvert", QKeySequence(), PackageInstaller::InvertAll);
    actChkSel = newAction(this, "actChkSel", QKeySequence(), PackageInstaller::MarkSelected);
    actUnchkSel = newAction(this, "actUnchkSel", QKeySequence(), PackageInstaller::UnmarkSelected);
    actClearHistory = newAction(this, "actClearHistory");
    actClose = newAction(this, "actClose", QKeySequence(Qt::ALT | Qt::Key_F4));
    for (QAction *a : {actOpen, actSetWrkFldr, actRescan, actInstall, actClose})
        addAction(a);

    connect(actOpen, &QAction::triggered, this, &TfrmInstall::actOpenExecute);
    connect(actSetWrkFldr, &QAction::triggered, this, &TfrmInstall::actSetWrkFldrExecute);
    connect(actRescan, &QAction::triggered, this, [this] { OpenPackage(m_installer.PackageFile); });
    connect(actInstall, &QAction::triggered, this, &TfrmInstall::actInstallExecute);
    connect(actPreview, &QAction::triggered, this, &TfrmInstall::actPreviewExecute);
    connect(actOpenFile1, &QAction::triggered, this, &TfrmInstall::actOpenFile1Execute);
    for (QAction *a : {actChkAll, actUnchkAll, actInvert, actChkSel, actUnchkSel})
        connect(a, &QAction::triggered, this, [this, a] { CheckHandler(a->data().toInt()); });
    connect(actClearHistory, &QAction::triggered, this, &TfrmInstall::actClearHistoryExecute);
    connect(actClose, &QAction::triggered, this, &QWidget::close);
}

QMenuBar *TfrmInstall::createMenus()
{
    auto *bar = new QMenuBar(this);
    QMenu *mnuFile = bar->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFile->addAction(actOpen);
    mnuFile->addAction(actSetWrkFldr);
    mnuFile->addAction(actRescan);
    mnuFile->addSeparator();
    mnuFile->addAction(actInstall);
    mnuFile->addSeparator();
    mnuHistory = mnuFile->addMenu(QStringLiteral("History"));
    mnuHistory->setObjectName(QStringLiteral("mnuHistory"));
    m_historySeparator = mnuHistory->addSeparator();
    mnuHistory->addAction(actClearHistory);
    mnuFile->addSeparator();
    mnuFile->addAction(actClose);
    connect(mnuFile, &QMenu::aboutToShow, this, &TfrmInstall::BuildHistoryMenu);

    QMenu *mnuList = bar->addMenu(QStringLiteral("List"));
    mnuList->setObjectName(QStringLiteral("mnuList"));
    mnuList->addAction(actPreview);
    mnuList->addSeparator();
    for (QAction *a : {actChkAll, actUnchkAll, actInvert, actChkSel, actUnchkSel})
        mnuList->addAction(a);
    mnuList->addSeparator();
    mnuList->addAction(actOpenFile1);
    return bar;
}

void TfrmInstall::retranslate()
{
    windowtexts::translateWindow(this, Form);
    // "Dbl Click" stands in the shortcut column of the preview command.
    actPreview->setText(actPreview->text().section(u'\t', 0, 0) + u'\t'
                        + text("actPreview.shortcut", "Dbl Click"));
    m_model->refreshHeader();
    m_model->refreshRows();
    lvwInfo->setHeaderLabels({text("lvwInfo.col0", "Parameter"), text("lvwInfo.col1", "Value")});
    if (m_opened)
        fillInfo();
    if (!m_installer.PackageFile.isEmpty())
        lbl1->setText(fmt(sAPKFileAPK, QFileInfo(m_installer.PackageFile).fileName()));
    BuildHistoryMenu();
}

void TfrmInstall::showWorkingFolder()
{
    m_status[0]->setText(QDir::toNativeSeparators(m_installer.workingFolder));
    m_status[1]->clear();
}

void TfrmInstall::writeSettings()
{
    m_place->save();
}

void TfrmInstall::OpenPackage(const QString &path)
{
    if (path.isEmpty())
        return;
    m_opened = false;
    lvwInfo->clear();
    m_model->reset();
    txtFile->clear();
    lbl2->clear();
    lbl1->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    InstallerStatus status(m_status[0], m_progress);
    bool read = false;
    {
        const StatusSinkScope scope(&status);
        // The entries start in file order, every one marked.
        m_model->beginReset();
        read = m_installer.open(path);
        m_model->endReset();
    }
    if (read) {
        m_opened = true;
        fillInfo();
        lbl1->setText(fmt(sAPKFileAPK, QFileInfo(path).fileName()));
        AppConfig.AddInstallerHistory(path);
    }
    writeSettings();
    showWorkingFolder();
    QApplication::restoreOverrideCursor();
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
    QTreeWidgetItem *package = addGroupRow(lvwInfo, text("lvwInfo.group0", "Package data"));
    row(package, sRouteName, p.RouteName);
    row(package, sRouteDir, p.RouteDir);
    row(package, sRouteID, p.RouteID);
    row(package, sTrackDBSerial, QString::number(p.RouteTrackSerial));
    row(package, sFileCount, QString::number(p.Files.size()));
    row(package, sAPKSize, kb(std::max<qint64>(GetFileSize(m_installer.PackageFile), 0)));
    row(package, sFileListSize, kb(p.totalFileSize()));
    QTreeWidgetItem *route = addGroupRow(lvwInfo, text("lvwInfo.group1", "Current route data"));
    row(route, sAPKWrkFolder, QDir::toNativeSeparators(m_installer.workingFolder));
    row(route, sRouteDir, m_installer.routeDirShort);
    row(route, sTrackDBSerial, m_installer.routeExists ? QString::number(m_installer.tdbVer) : sTDBNotFoundShort);
    row(route, sFileCountNotExists, QString::number(m_installer.missingCount));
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
    actInstall->setEnabled(m_installer.markedCount() > 0);
    actPreview->setEnabled(!rows.isEmpty());
    actOpenFile1->setEnabled(!rows.isEmpty() && !existingFile(rows.first()).isEmpty());
    for (QAction *a : {actChkAll, actUnchkAll, actInvert, actChkSel, actUnchkSel})
        a->setEnabled(any);
}

QList<int> TfrmInstall::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : lvwElem->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    const QModelIndex current = lvwElem->currentIndex();
    // The focused row first: preview and open take it.
    if (current.isValid() && rows.removeOne(current.row()))
        rows.prepend(current.row());
    return rows;
}

QString TfrmInstall::existingFile(int row) const
{
    if (row < 0 || row >= m_installer.PackageData.Files.size())
        return {};
    const TAPKElem &e = m_installer.PackageData.Files.at(row);
    if (e.FileRefused)
        return {};
    const PathLookup onDisk = lookupPath(joinMstsPath(m_installer.workingFolder, e.FileRelName));
    return onDisk.kind == PathKind::File ? onDisk.path : QString();
}

void TfrmInstall::CheckHandler(int tag)
{
    m_installer.mark(tag, selectedRows());
    m_model->refreshRows();
    updateActions();
}

void TfrmInstall::SortBy(int column)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model->beginReset();
    const bool sorted = m_installer.sortBy(column);
    m_model->endReset();
    QApplication::restoreOverrideCursor();
    if (!sorted)
        return;
    showSortIndicator(lvwElem->horizontalHeader(), column, m_installer.SortOrder[size_t(column)]);
    updateActions();
}

void TfrmInstall::BuildHistoryMenu()
{
    if (!mnuHistory)
        return;
    for (QAction *a : mnuHistory->actions()) {
        if (a->data().toInt() == HistoryTag) {
            mnuHistory->removeAction(a);
            a->deleteLater();
        }
    }
    const QStringList history = AppConfig.InstallerHistory();
    const QScreen *screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    const int limit = screen ? screen->availableGeometry().width() / 3 : 400;
    const QFontMetrics metrics(mnuHistory->font());
    QAction *before = mnuHistory->actions().value(0);
    // The most recent package is the top item.
    for (const QString &path : history) {
        const QString caption = shortenHistoryCaption(
            QDir::toNativeSeparators(path), [&](const QString &s) { return metrics.horizontalAdvance(s); },
            limit);
        auto *a = new QAction(uiicons::icon(uiicons::OpenFile), caption, mnuHistory);
        a->setData(HistoryTag);
        connect(a, &QAction::triggered, this, [this, path] { OpenPackage(path); });
        mnuHistory->insertAction(before, a);
    }
    actClearHistory->setEnabled(!history.isEmpty());
    m_historySeparator->setVisible(!history.isEmpty());
}

void TfrmInstall::actOpenExecute()
{
    const QStringList files = prompter()->chooseOpenFiles(
        text("dlgOpen.text", "Open package"), AppConfig.MSTSDir,
        text("dlgOpen.item0", "APK packages") + QStringLiteral(" (*.apk);;")
            + text("dlgOpen.item1", "All files") + QStringLiteral(" (*)"));
    if (!files.isEmpty())
        OpenPackage(files.first());
}

void TfrmInstall::actSetWrkFldrExecute()
{
    const QString folder = prompter()->chooseFolder(sAPKSpecifyDir, AppConfig.MSTSDir);
    if (folder.isEmpty())
        return;
    m_installer.workingFolder = QDir::fromNativeSeparators(folder);
    showWorkingFolder();
    OpenPackage(m_installer.PackageFile);
}

void TfrmInstall::actInstallExecute()
{
    InstallerStatus status(m_status[0], m_progress);
    const StatusSinkScope scope(&status);
    m_installer.install();
    // Entries refused while installing show as refused.
    m_model->refreshRows();
    showWorkingFolder();
}

void TfrmInstall::actPreviewExecute()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const TAPKElem &e = m_installer.PackageData.Files.at(rows.first());
    txtFile->setPlainText(DecodeMSTSBytes(e.FileData));
    lbl2->setText(fmt(sAPKFilePreviewLbl, entryFileName(e.FileRelName)));
    pages->setCurrentIndex(2);
}

void TfrmInstall::actOpenFile1Execute()
{
    const QList<int> rows = selectedRows();
    const QString file = rows.isEmpty() ? QString() : existingFile(rows.first());
    if (!file.isEmpty())
        shell()->openPath(file);
}

void TfrmInstall::actClearHistoryExecute()
{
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
    if (files.size() == 1)
        OpenPackage(files.first());
    else if (files.size() > 1)
        prompter()->message(PromptIcon::Warning, sOnlyOneFile);
}

bool TfrmInstall::eventFilter(QObject *watched, QEvent *event)
{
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
