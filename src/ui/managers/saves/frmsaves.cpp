// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/saves/frmsaves.h"

#include "core/i18n/messages.h"
#include "core/platform/prompter.h"
#include "core/platform/shell.h"
#include "ui/common/headerclicks.h"
#include "ui/common/listgrid.h"
#include "ui/common/namedaction.h"
#include "ui/common/retranslator.h"
#include "ui/common/sortindicator.h"
#include "ui/common/uiicons.h"
#include "ui/common/waitcursor.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"
#include "ui/managers/saves/savesimages.h"
#include "ui/managers/saves/saveslistmodel.h"
#include "ui/managers/saves/savestreemodel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString Form = QStringLiteral("TfrmSaves");
const QSize DesignedSize(760, 480);

// What both views share: several rows of one kind selectable, no editing,
// the window's pop-up menu, the designed column widths.
template <typename View>
void setUpView(View *view, const QString &name, QAbstractItemModel *model, std::initializer_list<int> widths)
{
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Widths go to columns 0, 1, 2 and on in order; columns past the list keep their default
    // width.
    int column = 0;
    for (int w : widths)
        view->setColumnWidth(column++, w);
}

} // namespace

// m_saves starts with the configured folder; Refresh() sets the folder again before every scan, so
// a change made meanwhile is followed.
TfrmSaves::TfrmSaves(QWidget *parent) : QDialog(parent), m_saves(AppConfig.MSTSDir)
{
    setObjectName(Form);
    setModal(true);
    setSizeGripEnabled(true);
    setWindowTitle(QStringLiteral("Saved games"));
    createActions();
    createViews();
    m_place = new WindowPlace(this, IniSections::savesWindow(), DesignedSize, QSize(420, 260));
    // The stored view mode is read first; the checked action and the shown page below follow it.
    AppConfig.ReadSavesViewMode();
    (treeMode() ? actViewTree : actViewPlain)->setChecked(true);
    m_pages->setCurrentWidget(treeMode() ? static_cast<QWidget *>(VST) : VSTList);
    Retranslator::translate(this, [this] { retranslate(); });
    // No scan happens here; the first one waits for showEvent().
    updateActions();
}

TfrmSaves::~TfrmSaves()
{
    // The tree model is detached before m_saves is cleared, because ShowData() gave it a pointer
    // into m_saves' tree.
    m_treeModel->setTree(nullptr);
    m_shownList.clear();
    m_saves.Clear();
    m_place->save();
    // The view mode is written back, including one changed through SetViewMode().
    AppConfig.WriteSavesViewMode();
}

void TfrmSaves::createActions()
{
    actRefr = newAction(this, "actRefr", uiicons::icon(uiicons::Refresh), QKeySequence(Qt::Key_F5));
    actOpenFile = newAction(this, "actOpenFile", uiicons::icon(uiicons::OpenFile));
    actOpenDir = newAction(this, "actOpenDir", uiicons::icon(uiicons::OpenFolder));
    actDel = newAction(this, "actDel", savesimages::command(savesimages::Delete), QKeySequence(Qt::Key_Delete));
    actShowBroken = newAction(this, "actShowBroken", savesimages::command(savesimages::ShowBroken),
                              QKeySequence(Qt::Key_F4));
    actShowBroken->setCheckable(true);
    actExpand = newAction(this, "actExpand", uiicons::icon(uiicons::Expand));
    actCollapse = newAction(this, "actCollapse", uiicons::icon(uiicons::Collapse));
    actViewTree = newAction(this, "actViewTree", savesimages::command(savesimages::ViewTree), QKeySequence(Qt::Key_F7));
    actViewPlain = newAction(this, "actViewPlain", savesimages::command(savesimages::ViewList), QKeySequence(Qt::Key_F8));
    actClose = newAction(this, "actClose", uiicons::icon(uiicons::Exit), QKeySequence(Qt::ALT | Qt::Key_F4));
    // The exclusive group makes checking one view action uncheck the other.
    m_modes = new QActionGroup(this);
    m_modes->setExclusive(true);
    for (QAction *a : {actViewTree, actViewPlain}) {
        a->setCheckable(true);
        m_modes->addAction(a);
    }
    // Shortcuts work wherever the focus is in the window.
    for (QAction *a : {actRefr, actOpenFile, actOpenDir, actDel, actShowBroken, actExpand, actCollapse,
                       actViewTree, actViewPlain, actClose})
        addAction(a);

    connect(actRefr, &QAction::triggered, this, &TfrmSaves::Refresh);
    connect(actOpenFile, &QAction::triggered, this, &TfrmSaves::actOpenFileExecute);
    connect(actOpenDir, &QAction::triggered, this, &TfrmSaves::actOpenDirExecute);
    connect(actDel, &QAction::triggered, this, &TfrmSaves::actDelExecute);
    // Connected to toggled, so the shown data follows every change of the check state, including
    // one made by code.
    connect(actShowBroken, &QAction::toggled, this, [this] { ShowData(); });
    connect(actExpand, &QAction::triggered, this, [this] { VST->expandAll(); });
    connect(actCollapse, &QAction::triggered, this, [this] { VST->collapseAll(); });
    connect(actViewTree, &QAction::triggered, this, [this] { SetViewMode(svmTree); });
    connect(actViewPlain, &QAction::triggered, this, [this] { SetViewMode(svmList); });
    connect(actClose, &QAction::triggered, this, &QWidget::close);
}

void TfrmSaves::createViews()
{
    auto *bar = new QMenuBar(this);
    QMenu *mnuFile = addNamedMenu(bar, "mnuFile", "&File");
    mnuFile->addAction(actClose);
    QMenu *mnuList = addNamedMenu(bar, "mnuList", "&List");
    QMenu *mnuView = addNamedMenu(bar, "mnuView", "&View");
    mnuView->addAction(actViewTree);
    mnuView->addAction(actViewPlain);
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("pmSaves"));
    for (QMenu *m : {mnuList, m_popup}) {
        m->addAction(actOpenDir);
        m->addAction(actOpenFile);
        m->addSeparator();
        m->addAction(actDel);
        m->addSeparator();
        m->addAction(actShowBroken);
        m->addSeparator();
        m->addAction(actRefr);
    }
    // The show-broken entries carry the colour of broken rows in their picture
    // (menu entries have no background of their own here).

    auto *tlb = new QToolBar(this);
    tlb->setObjectName(QStringLiteral("tlbSaves"));
    tlb->setIconSize(QSize(16, 16));
    // The tool button opens the view-mode menu on a click; its icon stays the tree picture
    // whatever the mode.
    auto *viewButton = new QToolButton(tlb);
    viewButton->setObjectName(QStringLiteral("btnViewMode"));
    auto *viewMenu = new QMenu(viewButton);
    viewMenu->addAction(actViewTree);
    viewMenu->addAction(actViewPlain);
    viewButton->setMenu(viewMenu);
    viewButton->setPopupMode(QToolButton::InstantPopup);
    viewButton->setIcon(savesimages::command(savesimages::ViewTree));
    tlb->addWidget(viewButton);
    tlb->addSeparator();
    tlb->addAction(actRefr);
    tlb->addAction(actShowBroken);
    tlb->addSeparator();
    tlb->addAction(actExpand);
    tlb->addAction(actCollapse);
    tlb->addSeparator();
    tlb->addAction(actOpenDir);
    tlb->addAction(actOpenFile);
    tlb->addSeparator();
    tlb->addAction(actDel);

    m_treeModel = new TSavesTreeModel(this);
    VST = new QTreeView(this);
    setUpView(VST, QStringLiteral("VST"), m_treeModel, {340, 140, 60, 80});
    VST->setUniformRowHeights(true);
    VST->setExpandsOnDoubleClick(true);
    // Tree headers don't sort; only the plain list sorts, through SortBy().
    VST->header()->setSectionsClickable(false);
    VST->header()->setStretchLastSection(true);
    keepColumnsFitting(VST);
    connect(VST, &QTreeView::expanded, this, [this](const QModelIndex &i) { m_treeModel->setExpanded(i, true); });
    connect(VST, &QTreeView::collapsed, this, [this](const QModelIndex &i) { m_treeModel->setExpanded(i, false); });

    // The list model is built on m_shownList; the code here changes that list and then resets the
    // model.
    m_listModel = new TSavesListModel(m_shownList, this);
    VSTList = new QTableView(this);
    setUpView(VSTList, QStringLiteral("VSTList"), m_listModel, {130, 130, 140, 70, 80});
    setUpGrid(VSTList, {}, {.oneLine = true, .gridLines = false});
    onHeaderLeftClick(VSTList, [this](int column) { SortBy(column); });

    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(VST), static_cast<QAbstractItemView *>(VSTList)}) {
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint &pos) { m_popup->popup(view->viewport()->mapToGlobal(pos)); });
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            // keepOneLevel() runs before updateActions() so that the commands are judged on the
            // trimmed selection.
            keepOneLevel();
            updateActions();
        });
        // In the tree, singleFile() depends on the current row, so a change of it alone also
        // refreshes the commands.
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { updateActions(); });
    }

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(VST);
    m_pages->addWidget(VSTList);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_count = new QLabel(status);
    m_count->setObjectName(QStringLiteral("lblCount"));
    status->addWidget(m_count, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(tlb);
    layout->addWidget(m_pages, 1);
    layout->addWidget(status);
}

void TfrmSaves::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first showing scans, once the window is on screen.
    if (!m_scannedOnce) {
        m_scannedOnce = true;
        // Queued, the scan runs after the show event has been handled, so the window is on screen
        // with its wait cursor while scanning; m_scannedOnce keeps later showings from rescanning.
        QMetaObject::invokeMethod(this, [this] { Refresh(); }, Qt::QueuedConnection);
    }
}

void TfrmSaves::Refresh()
{
    // A scan already running ends the call at once, guarding against re-entry from F5, a view
    // switch or a deletion.
    if (m_scanning)
        return;
    m_scanning = true;
    actRefr->setEnabled(false);
    {
        WaitCursor wait;
        // Both models drop their data before the scan, so neither view reads old results while
        // m_saves is rebuilt.
        m_treeModel->setTree(nullptr);
        m_shownList.clear();
        m_listModel->reset();
        m_saves.setMstsDir(AppConfig.MSTSDir);
        // The scan fits the mode: a tree scan for the tree view, a list scan for the plain list.
        if (treeMode())
            m_saves.ScanTree();
        else
            m_saves.ScanList();
        // A scan puts the list back into file-system order.
        VSTList->horizontalHeader()->setSortIndicatorShown(false);
        SortOrder.reset();
        ShowData();
    }
    // The flag is cleared after the wait cursor has gone; updateActions() then re-enables refresh
    // and delete.
    m_scanning = false;
    updateActions();
}

void TfrmSaves::ShowData()
{
    const bool broken = actShowBroken->isChecked();
    if (treeMode()) {
        // Detaching first means the model never refers to the tree while ShowTree() rebuilds it;
        // the second call hands it the new tree.
        m_treeModel->setTree(nullptr);
        m_treeModel->setTree(&m_saves.ShowTree(broken));
    } else {
        m_shownList = m_saves.ShowList(broken);
        m_listModel->reset();
    }
    updateActions();
}

void TfrmSaves::SortBy(int column)
{
    // An empty list, or a column SortOrder does not know, is ignored and leaves the glyph as it
    // is.
    if (m_shownList.isEmpty() || !SortOrder.has(column))
        return;
    const bool ascending = SortOrder.flip(column);
    showSortIndicator(VSTList->horizontalHeader(), column, ascending);
    WaitCursor wait;
    // The sort works on m_saves, and ShowData() then copies the sorted rows out again with the
    // broken-games setting kept.
    m_saves.SortList(column, ascending);
    ShowData();
}

QStringList TfrmSaves::SelectedFiles() const
{
    QStringList paths;
    if (treeMode()) {
        // In tree order: by the rows from the root down.
        auto position = [](QModelIndex i) {
            QList<int> rows;
            for (; i.isValid(); i = i.parent())
                rows.prepend(i.row());
            return rows;
        };
        QList<std::pair<QList<int>, QModelIndex>> rows;
        // The selection model doesn't give rows in view order, so they are paired with their
        // positions and sorted first.
        for (const QModelIndex &i : VST->selectionModel()->selectedRows())
            rows.append({position(i), i});
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &row : std::as_const(rows))
            TSavedGames::CollectFiles(m_treeModel->nodeOf(row.second), paths);
    } else {
        QModelIndexList rows = VSTList->selectionModel()->selectedRows();
        // In the plain list, sorting by row number makes the paths follow the shown order.
        std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
        for (const QModelIndex &i : std::as_const(rows))
            paths.append(TSavedGames::FileOf(m_listModel->rowData(i.row())));
    }
    return paths;
}

void TfrmSaves::actDelExecute()
{
    const QStringList paths = SelectedFiles();
    // An empty selection, or a scan in progress, leaves the files alone.
    if (paths.isEmpty() || m_scanning)
        return;
    const TSavedGames::DeleteResult result = m_saves.DeleteFiles(paths);
    // When the deletion reports it did not ask, the list is not refreshed and no message appears.
    if (!result.asked)
        return;
    // The rescan shows what is still on disk, whether or not every file went.
    Refresh();
    // Files that could not be deleted were reported by the deletion; saying
    // all were deleted would then be wrong.
    if (result.shell.ok())
        prompter()->message(PromptIcon::Information, sConsistsDeleted);
}

QString TfrmSaves::singleFile() const
{
    // In the tree, exactly one row must be selected and the current node must be a file item; any
    // other case yields an empty string, which callers read as "no single file".
    if (treeMode()) {
        const QModelIndexList rows = VST->selectionModel()->selectedRows();
        const TrmTreeNonViewNode *node = m_treeModel->nodeOf(VST->currentIndex());
        const auto *d = node ? static_cast<const TSavedData *>(node->Data()) : nullptr;
        return rows.size() == 1 && d && d->ItemType == sitFile ? TSavedGames::FileOf(d) : QString();
    }
    const QModelIndexList rows = VSTList->selectionModel()->selectedRows();
    // In the plain list, any single selected row names a file.
    return rows.size() == 1 ? TSavedGames::FileOf(m_listModel->rowData(rows.first().row())) : QString();
}

void TfrmSaves::actOpenFileExecute()
{
    const QString file = singleFile();
    if (!file.isEmpty())
        shell()->openPath(file);
}

void TfrmSaves::actOpenDirExecute()
{
    const QString file = singleFile();
    if (!file.isEmpty())
        shell()->revealInFileManager(file);
}

void TfrmSaves::SetViewMode(TSaveViewMode mode)
{
    (mode == svmList ? actViewPlain : actViewTree)->setChecked(true);
    if (mode == AppConfig.savesViewMode)
        return;
    AppConfig.savesViewMode = mode;
    // Repaints are held off during the page switch; Refresh() then rescans, because the two modes
    // scan differently.
    setUpdatesEnabled(false);
    m_pages->setCurrentWidget(mode == svmList ? static_cast<QWidget *>(VSTList) : VST);
    setUpdatesEnabled(true);
    Refresh();
}

void TfrmSaves::keepOneLevel()
{
    // Only rows of one level of the tree at a time, so that no selected node
    // lies below another: the level of the current row wins.
    if (m_keepingLevel || !treeMode())
        return;
    // The current row's level is kept. For example, with the current row at level 2, every
    // selected row at level 1 or 3 is deselected.
    const QModelIndex current = VST->currentIndex();
    const TrmTreeNonViewNode *node = m_treeModel->nodeOf(current);
    if (!node)
        return;
    QItemSelection other;
    for (const QModelIndex &i : VST->selectionModel()->selectedRows()) {
        const TrmTreeNonViewNode *n = m_treeModel->nodeOf(i);
        if (n && n->Level() != node->Level())
            other.select(i, i.siblingAtColumn(TSavedGames::TreeColumns - 1));
    }
    if (other.isEmpty())
        return;
    // Deselecting emits selectionChanged, which calls this function again; the flag makes that
    // nested call return at once.
    m_keepingLevel = true;
    VST->selectionModel()->select(other, QItemSelectionModel::Deselect);
    m_keepingLevel = false;
}

void TfrmSaves::updateActions()
{
    const bool tree = treeMode();
    // Refresh is refused during a scan; delete needs a selection and no scan; the open commands
    // need one file from singleFile().
    actRefr->setEnabled(!m_scanning);
    const bool one = !singleFile().isEmpty();
    actOpenFile->setEnabled(one);
    actOpenDir->setEnabled(one);
    const QAbstractItemView *view = tree ? static_cast<QAbstractItemView *>(VST) : VSTList;
    actDel->setEnabled(!m_scanning && view->selectionModel()->hasSelection());
    actExpand->setEnabled(tree);
    actCollapse->setEnabled(tree);
    updateCount();
}

void TfrmSaves::updateCount()
{
    // The count comes from m_saves.StatTotalFiles, not from the rows the view shows.
    m_count->setText(fmt(sSavesFilesCount, m_saves.StatTotalFiles));
}

void TfrmSaves::retranslate()
{
    windowtexts::translateWindow(this, Form);
    // The tree model redraws its texts and the list model retitles its columns in the current
    // language.
    m_treeModel->refreshAll();
    m_listModel->retranslate();
    updateCount();
}
