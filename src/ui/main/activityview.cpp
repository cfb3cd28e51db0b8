// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/activityview.h"

#include "activity/walk/actwalker.h"
#include "activity/walk/elementpresence.h"
#include "core/i18n/messages.h"
#include "core/i18n/texttables.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "core/platform/shell.h"
#include "text/simisawriter.h"
#include "text/trmtreenonview.h"
#include "ui/common/namedaction.h"
#include "ui/common/prefixsearchview.h"
#include "ui/common/sortindicator.h"
#include "ui/common/waitcursor.h"
#include "ui/common/windowtexts.h"
#include "ui/main/filelistmodel.h"
#include "ui/main/frmformat.h"
#include "ui/main/structuremodel.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Adds the actions in order; nullptr is a separator.
void addAll(QWidget *to, std::initializer_list<QAction *> actions)
{
    // A separator is added only to a QMenu or QToolBar. For any other widget, nullptr entries are
    // dropped.
    for (QAction *a : actions) {
        if (a)
            to->addAction(a);
        else if (auto *menu = qobject_cast<QMenu *>(to))
            menu->addSeparator();
        else if (auto *bar = qobject_cast<QToolBar *>(to))
            bar->addSeparator();
    }
}

} // namespace

TActivityView::TActivityView(const TActWalker &walker, QWidget *parent)
    : QTabWidget(parent), m_walker(walker)
{
    setObjectName(QStringLiteral("pgcMain"));
    // The watcher holds at most the focused element's file. A change to that file re-checks its
    // presence and refreshes every enable rule at once.
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        lookAtFocusedFile();
        emit stateChanged();
    });
    createActions();
    createListPage();
    createTreePage();
    // This is connected only after both pages exist, so adding the first tab, which makes it
    // current, does not emit stateChanged from a half-built view.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        lookAtFocusedFile();
        emit stateChanged();
    });
}

TActivityView::~TActivityView()
{
    // The view lets go of a tree before it is freed.
    m_structModel->setTree(nullptr, false);
}

void TActivityView::createActions()
{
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
    // The context menus show "Dbl Click" in the shortcut column of the open
    // commands; these entries stand for them there.
    miListOpenFile = new QAction(actOpenFile->icon(), QString(), this);
    miListOpenFile->setObjectName(QStringLiteral("miListOpenFile"));
    miTreeOpenFile = new QAction(actOpenTreeFile->icon(), QString(), this);
    miTreeOpenFile->setObjectName(QStringLiteral("miTreeOpenFile"));

    connect(actRefr, &QAction::triggered, this, &TActivityView::actRefrExecute);
    connect(actList, &QAction::triggered, this, &TActivityView::actListExecute);
    connect(actOpenDir, &QAction::triggered, this, [this] { revealElement(focusedListElement()); });
    connect(actOpenFile, &QAction::triggered, this, [this] { openElement(focusedListElement()); });
    connect(actExpand, &QAction::triggered, this, &TActivityView::actExpandExecute);
    connect(actCollapse, &QAction::triggered, this, [this] { VST->collapseAll(); });
    connect(actOpenTreeDir, &QAction::triggered, this, [this] { revealElement(focusedTreeElement()); });
    connect(actOpenTreeFile, &QAction::triggered, this, [this] { openElement(focusedTreeElement()); });
    connect(actCopyTree, &QAction::triggered, this, &TActivityView::actCopyTreeExecute);
    connect(actFormat, &QAction::triggered, this, &TActivityView::actFormatExecute);
    connect(miListOpenFile, &QAction::triggered, actOpenFile, &QAction::trigger);
    connect(miTreeOpenFile, &QAction::triggered, actOpenTreeFile, &QAction::trigger);
}

void TActivityView::createListPage()
{
    tabList = new QWidget;
    m_listModel = new TMainListModel(this);
    auto *list = new PrefixSearchView(TMainListModel::colName, tabList);
    VSTList = list;
    VSTList->setObjectName(QStringLiteral("VSTList"));
    VSTList->setModel(m_listModel);
    VSTList->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSTList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VSTList->setShowGrid(true);
    VSTList->setWordWrap(false);
    VSTList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSTList->verticalHeader()->hide();
    // Rows are six pixels taller than the font, and there is no row header.
    VSTList->verticalHeader()->setDefaultSectionSize(VSTList->fontMetrics().height() + 6);
    VSTList->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView *h = VSTList->horizontalHeader();
    h->setSectionsClickable(true);
    h->setHighlightSections(false);
    h->setMinimumSectionSize(30);
    h->setSectionResizeMode(QHeaderView::Interactive);
    // Only the path column stretches. The others start at fixed widths and can be resized by the
    // user.
    h->setSectionResizeMode(TMainListModel::colPath, QHeaderView::Stretch);
    h->resizeSection(TMainListModel::colExists, 40);
    h->resizeSection(TMainListModel::colName, 170);
    h->resizeSection(TMainListModel::colType, 100);
    // sectionClicked carries no mouse button, so a filter on the header's viewport records it in
    // m_headerButton before the header handles the event.
    h->viewport()->installEventFilter(this);
    connect(h, &QHeaderView::sectionClicked, this,
            [this](int column) { headerClicked(column, m_headerButton); });

    // nullptr entries become toolbar separators. The page's context menu starts empty and is
    // filled by setElementCommands.
    pmList = addPage(tabList, "tabList", VSTList, "tlbList",
                     {actRefr, nullptr, actList, nullptr, actOpenDir, actOpenFile}, "pmList",
                     actOpenFile);
    // A selection change may enable or disable commands elsewhere, so every controller is asked to
    // update.
    connect(VSTList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TActivityView::stateChanged);
}

void TActivityView::createTreePage()
{
    tabTree = new QWidget;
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
    // The name column takes all spare width, and column 1 stays at 100 pixels.
    VST->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    VST->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    VST->header()->resizeSection(1, 100);
    VST->header()->setDefaultAlignment(Qt::AlignCenter);

    pmTree = addPage(tabTree, "tabTree", VST, "tlbTree",
                     {actExpand, actCollapse, nullptr, actOpenTreeDir, actOpenTreeFile, nullptr,
                      actCopyTree, nullptr, actFormat},
                     "pmTree", actOpenTreeFile);
}

// Lays a toolbar above the view on a new tab and wires the view's context menu, double click and
// focus changes. Returns the still empty menu for the caller to fill.
QMenu *TActivityView::addPage(QWidget *page, const char *name, QAbstractItemView *view,
                              const char *toolBar, std::initializer_list<QAction *> tools,
                              const char *menuName, QAction *open)
{
    page->setObjectName(QLatin1String(name));
    auto *bar = new QToolBar(page);
    bar->setObjectName(QLatin1String(toolBar));
    bar->setIconSize(QSize(16, 16));
    addAll(bar, tools);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addWidget(view, 1);
    // The tab text stays empty until retranslate or retitleTree sets it.
    addTab(page, QString());

    auto *menu = new QMenu(this);
    menu->setObjectName(QLatin1String(menuName));
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, menu, view](const QPoint &pos) { showContextMenu(menu, view, pos); });
    // The enabled state may be stale, so it is recomputed first. A double click on a row whose
    // file does not exist then does nothing.
    connect(view, &QAbstractItemView::doubleClicked, this, [this, open] {
        updateActions();
        if (open->isEnabled())
            open->trigger();
    });
    // Moving the focus changes the file that is watched and the rules that depend on it.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        lookAtFocusedFile();
        emit stateChanged();
    });
    return menu;
}

// Must run before any context menu is shown, because showContextMenu indexes the three entries.
// The order consist statistics, timetable, worktable is what it relies on.
void TActivityView::setElementCommands(QAction *consistStat, QAction *timeTable, QAction *workTable)
{
    m_elementCommands = {consistStat, timeTable, workTable};
    addAll(pmList, {consistStat, nullptr, timeTable, workTable, nullptr, actOpenDir,
                    miListOpenFile, nullptr, actList});
    addAll(pmTree, {actExpand, actCollapse, nullptr, consistStat, nullptr, timeTable, workTable,
                    nullptr, actOpenTreeDir, miTreeOpenFile, nullptr, actCopyTree, nullptr,
                    actFormat});
}

void TActivityView::addListCommand(QAction *command)
{
    pmList->addSeparator();
    pmList->addAction(command);
}

void TActivityView::showContextMenu(QMenu *menu, QAbstractItemView *view, const QPoint &pos)
{
    emit stateChanged(); // every enable rule, the other controllers' too
    const TElementInfo *el = focusedElement();
    // Only the commands that fit the element are shown.
    const bool present = el && m_focusedPresent;
    // Consist statistics fits only a consist, and the timetable and worktable fit only a service.
    // The element's file must be present for any of them.
    m_elementCommands[0]->setVisible(present && el->ElType == etConsist);
    m_elementCommands[1]->setVisible(present && el->ElType == etService);
    m_elementCommands[2]->setVisible(present && el->ElType == etService);
    menu->exec(view->viewport()->mapToGlobal(pos));
    // exec blocks until the menu closes. The commands are then made visible again for the other
    // places that show the same actions.
    for (QAction *a : m_elementCommands)
        a->setVisible(true);
}

void TActivityView::setTree(const TrmCustomTreeNonView *tree, bool walkerTree)
{
    // The model is detached before m_openedTree changes, so it never holds a tree the view no
    // longer tracks.
    m_structModel->setTree(nullptr, false);
    m_openedTree = tree;
    m_structModel->setTree(tree, walkerTree);
    // Only the top item is expanded. An empty tree leaves nothing to expand.
    if (m_structModel->rowCount() > 0)
        VST->expand(m_structModel->index(0, 0));
}

void TActivityView::showActivity()
{
    // Any file that was opened on its own is dropped first, because the walker's tree replaces it.
    showFile(nullptr);
    // The rows arrive in walker order, so no column counts as sorted. The first click on a column
    // then flips its flag to true and sorts it descending.
    m_sortDescending.fill(false);
    VSTList->horizontalHeader()->setSortIndicatorShown(false);
    m_listModel->setList(&m_walker.StructPlain());
    setTree(m_walker.StructTree(), true);
    lookAtFocusedFile();
}

void TActivityView::clearActivity()
{
    m_listModel->clear();
    // A file opened on its own keeps its tree. Only the walker's tree is detached.
    if (!m_ownedTree)
        setTree(nullptr, false);
    lookAtFocusedFile();
}

void TActivityView::showFile(std::unique_ptr<TrmTreeNonView> tree, const QString &fileName)
{
    // The name is kept only while a tree is shown, and without its folder. A null tree clears the
    // title back to "Structure".
    m_shownFile = tree ? QFileInfo(fileName).fileName() : QString();
    retitleTree();
    // The view lets go of a tree before it is freed.
    m_structModel->setTree(nullptr, false);
    m_openedTree = nullptr;
    m_ownedTree = std::move(tree);
    if (m_ownedTree)
        setTree(m_ownedTree.get(), false);
    lookAtFocusedFile();
}

void TActivityView::retitleTree()
{
    // A file opened on its own is no activity: the tab names it.
    setTabText(1, m_shownFile.isEmpty()
                      ? windowtexts::text("TfrmMain.tabTree.text", QStringLiteral("Structure"))
                      : windowtexts::text("TfrmMain.tabFile.text", QStringLiteral("File structure"))
                            + QStringLiteral(" \u2014 ") + m_shownFile);
}

QList<TElementInfo *> TActivityView::elements() const
{
    return m_listModel->elements();
}

bool TActivityView::activityOpen() const
{
    // An activity counts as open only while the list has at least one row.
    return m_listModel->rowCount() > 0;
}

bool TActivityView::listPageActive() const
{
    return currentWidget() == tabList;
}

TElementInfo *TActivityView::focusedListElement() const
{
    const QModelIndex current = VSTList->currentIndex();
    return current.isValid() ? m_listModel->elementAt(current.row()) : nullptr;
}

TrmTreeNonViewNode *TActivityView::focusedTreeNode() const
{
    return m_structModel->nodeOf(VST->currentIndex());
}

TElementInfo *TActivityView::focusedTreeElement() const
{
    return m_structModel->elementOf(VST->currentIndex());
}

TElementInfo *TActivityView::focusedElement() const
{
    // The element comes from whichever page is current, so the same command acts on the list row
    // or the tree node.
    return listPageActive() ? focusedListElement() : focusedTreeElement();
}

void TActivityView::lookAtFocusedFile()
{
    const TElementInfo *el = focusedElement();
    // Static nodes on the tree page count as present without a disk check and are never watched.
    const bool staticNode = el && !listPageActive() && el->Static;
    m_focusedPresent = el && (staticNode || fileExists(el->FileName));
    // Watched so that a file that goes or comes changes the rules at once.
    const QStringList watched = m_watcher->files();
    // Every earlier path is removed, so the watcher never holds more than the one focused file.
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);
    if (m_focusedPresent && !staticNode)
        m_watcher->addPath(resolvePath(el->FileName));
}

void TActivityView::updateActions()
{
    const bool open = activityOpen();
    actRefr->setEnabled(open);
    actList->setEnabled(open);
    const TElementInfo *row = focusedListElement();
    // The list commands use the element's stored Exists flag. The presence check in
    // lookAtFocusedFile reads the disk instead.
    const bool rowExists = row && row->Exists;
    actOpenDir->setEnabled(rowExists);
    actOpenFile->setEnabled(rowExists);

    const bool tree = m_openedTree != nullptr;
    actExpand->setEnabled(tree);
    actCollapse->setEnabled(tree);
    actCopyTree->setEnabled(tree);
    actFormat->setEnabled(tree);
    const TElementInfo *node = focusedTreeElement();
    // A static node has no file of its own, so neither folder nor file can be opened for it.
    const bool nodeFile = node && node->Exists && !node->Static;
    actOpenTreeDir->setEnabled(nodeFile);
    actOpenTreeFile->setEnabled(nodeFile);
    miListOpenFile->setEnabled(actOpenFile->isEnabled());
    miTreeOpenFile->setEnabled(actOpenTreeFile->isEnabled());
}

void TActivityView::retranslate()
{
    setTabText(0, windowtexts::text("TfrmMain.tabList.text", QStringLiteral("File list")));
    retitleTree();
    // Text after a tab appears in the menu's shortcut column, which is where "Dbl Click" shows.
    const QString dblClick = u'\t' + windowtexts::text("TfrmMain.DblClick.text", QStringLiteral("Dbl Click"));
    miListOpenFile->setText(actOpenFile->text() + dblClick);
    miTreeOpenFile->setText(actOpenTreeFile->text() + dblClick);
    // The kind column is at least as wide as the longest kind name.
    int typeWidth = 100;
    // Every kind from etActivity to etShape is measured with 12 pixels of padding. A widest name
    // of 130 pixels gives a column of 142; names narrower than 88 pixels leave it at 100.
    for (int t = etActivity; t <= etShape; ++t) {
        typeWidth = qMax(typeWidth, VSTList->fontMetrics().horizontalAdvance(
                                        elementTypeName(static_cast<TElementType>(t))) + 12);
    }
    VSTList->horizontalHeader()->resizeSection(TMainListModel::colType, typeWidth);
    // Both models show translated texts, so they redraw every row in the new language.
    m_listModel->refreshAll();
    m_structModel->refreshAll();
}

bool TActivityView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == VSTList->horizontalHeader()->viewport()
        && (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonRelease)) {
        // An event filter sees the event before the header does, so the button is recorded before
        // sectionClicked reads it.
        m_headerButton = static_cast<QMouseEvent *>(event)->button();
    }
    return QTabWidget::eventFilter(watched, event);
}

void TActivityView::headerClicked(int column, Qt::MouseButton button)
{
    // Only a left click sorts. Clicks before an activity is open, and columns outside the flags
    // array, are ignored.
    if (button != Qt::LeftButton || !activityOpen() || column < 0
        || column >= int(m_sortDescending.size()))
        return;
    m_sortDescending[column] = !m_sortDescending[column];
    // The indicator takes "ascending", the inverse of the flag: descending shows a downward arrow.
    showSortIndicator(VSTList->horizontalHeader(), column, !m_sortDescending[column]);
    m_listModel->sortRows(column, m_sortDescending[column]);
    VSTList->viewport()->update();
}

void TActivityView::actRefrExecute()
{
    {
        const WaitCursor wait;
        refreshElementPresence(elements());
        m_listModel->refreshAll();
        m_structModel->refreshAll();
        lookAtFocusedFile();
    }
    // Emitted after the wait cursor's scope closes, so listeners run with the normal cursor and
    // see refreshed data.
    emit refreshed();
}

void TActivityView::actListExecute()
{
    const WaitCursor wait;
    QString text;
    for (const TElementInfo *el : elements())
        text += el->FileName + QLatin1String("\r\n");
    QApplication::clipboard()->setText(text);
}

void TActivityView::revealElement(const TElementInfo *el)
{
    if (!el)
        return;
    // Only the folder is checked. A missing folder gives a warning instead of a call to the shell.
    if (!dirExists(QFileInfo(el->FileName).path())) {
        prompter()->message(PromptIcon::Warning, sDirNotExists);
        return;
    }
    shell()->revealInFileManager(el->FileName);
}

void TActivityView::openElement(const TElementInfo *el)
{
    // A null element is ignored. The file's existence is not checked here; the action's enabled
    // state gates this call.
    if (el)
        shell()->openPath(el->FileName);
}

void TActivityView::actExpandExecute()
{
    const WaitCursor wait;
    VST->expandAll();
}

void TActivityView::actCopyTreeExecute()
{
    if (m_openedTree)
        QApplication::clipboard()->setText(m_openedTree->PathListText());
}

void TActivityView::actFormatExecute()
{
    if (!m_openedTree)
        return;
    QString text;
    {
        const WaitCursor wait;
        // Only the formatting runs under the wait cursor. The dialog opens after the scope ends,
        // so the user sees the normal cursor there.
        text = FormatSIMISATree(m_openedTree->Items()->GetFirstNode());
    }
    TfrmFormat dlg(this);
    dlg.setText(text);
    dlg.exec();
}
