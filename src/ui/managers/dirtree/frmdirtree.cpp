// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/dirtree/frmdirtree.h"

#include "core/config/appconfigurator.h"
#include "core/config/inifile.h"
#include "core/i18n/messages.h"
#include "core/i18n/texttables.h"
#include "ui/common/sharedcolors.h"
#include "core/platform/comparers.h"
#include "ui/common/checkmarks.h"
#include "ui/common/headerclicks.h"
#include "ui/common/listgrid.h"
#include "ui/common/namedaction.h"
#include "ui/common/prefixsearchview.h"
#include "ui/common/retranslator.h"
#include "ui/common/sortindicator.h"
#include "ui/common/titledtablemodel.h"
#include "ui/common/uiicons.h"
#include "ui/common/waitcursor.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QStyle>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Object name of the window and the prefix of the keys that text() looks up.
const QString Form = QStringLiteral("TfrmDirTree");
const QSize DesignedSize(720, 480);
const QPoint DesignedPos(200, 150);
// The tree's width when none has been saved; the saved value is never used below 40.
constexpr int DesignedTreeWidth = 260;
// Room kept for the category names when the tree's minimum width is worked out in retranslate.
constexpr int MinCategoryWidth = 60;
const QString TreeWidthKey = QStringLiteral("treewidth");

QString text(const char *key, const char *fallback)
{
    // Looks up "TfrmDirTree.<key>" and falls back to the given English text.
    return windowtexts::text(Form + u'.' + QLatin1String(key), QLatin1String(fallback));
}

// Category nodes may wrap onto several lines and are never lower than the
// text height plus 4 pixels.
class NodeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // For example, with a font 13 pixels high a single-line node is never lower than 17
        // pixels.
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 4));
        return size;
    }
};

} // namespace

// The file list's model over the window's ShowData (no copies).
class TFileListModel : public ListTableModel<QList<TDirTreeFile *>>
{
public:
    using ListTableModel::ListTableModel;

protected:
    QVariant itemData(TDirTreeFile *const &item, const QModelIndex &, int role) const override
    {
        const TDirTreeFile &f = *item;
        switch (role) {
        case Qt::DisplayRole:
            return f.FileName;
        case Qt::ToolTipRole:
            // The tooltip shows the name problem when there is one, and otherwise the file name.
            return f.NameProblem.isEmpty() ? f.FileName : f.NameProblem;
        case Qt::CheckStateRole:
            // The check box shows the file's Checked flag.
            return f.Checked ? Qt::Checked : Qt::Unchecked;
        case Qt::DecorationRole:
            return uiicons::icon(uiicons::OpenFile);
        case Qt::BackgroundRole:
            // Marked rows cream, unmarked light green (the installer the other way round).
            return QColor::fromRgb(f.Checked ? clCreamRow : clMarkedRow);
        default:
            return {};
        }
    }
};

TfrmDirTree::TfrmDirTree(QWidget *parent) : QDialog(parent)
{
    setObjectName(Form);
    setModal(true);
    setSizeGripEnabled(true);
    createActions();

    auto *bar = new QMenuBar(this);
    QMenu *mnuList = addNamedMenu(bar, "mnuList", "List");
    mnuList->addAction(actSelAll);
    // The marking commands sit between "Select all" and "Close" in the menu.
    marks.addSection(mnuList);
    mnuList->addAction(actClose);

    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions(marks.all());

    VST = new QTreeWidget(this);
    VST->setObjectName(QStringLiteral("VST"));
    VST->setColumnCount(2);
    VST->setRootIsDecorated(true);
    VST->setWordWrap(true);
    VST->setUniformRowHeights(false);
    // The categories take the room; the count column keeps its title whole.
    VST->header()->setStretchLastSection(false);
    VST->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The count column is sized to its contents, and the category column takes what is left.
    VST->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Category 0 is the root; the seven categories are its children.
    m_nodes[0] = new QTreeWidgetItem(VST);
    // Each node keeps its category index as user data; categoryChosen reads it back to filter the
    // list.
    m_nodes[0]->setData(0, Qt::UserRole, 0);
    for (int c = 1; c <= CategoryCount; ++c) {
        m_nodes[c] = new QTreeWidgetItem(m_nodes[0]);
        m_nodes[c]->setData(0, Qt::UserRole, c);
    }
    VST->setItemDelegate(new NodeDelegate(VST));

    m_model = new TFileListModel(ShowData, this);
    list = new PrefixSearchView(
        [this](int start, const QString &typed) { return FindByPrefix(start, typed); }, this);
    list->setObjectName(QStringLiteral("list"));
    list->setModel(m_model);
    setUpGrid(list, marks.all(), {.oneLine = true, .gridLines = false});
    // Both the list and its viewport pass their events to eventFilter, where checkmarks decides
    // whether an event toggles marks.
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);

    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(VST);
    splitter->addWidget(list);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->setMenuBar(bar);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);

    connect(VST, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { categoryChosen(current); });
    onHeaderLeftClick(list, [this](int column) { SortBy(column); });
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmDirTree::updateActions);

    m_place = new WindowPlace(this, IniSections::treeWindow(), DesignedSize, QSize(420, 300),
                              DesignedPos);
    // The saved tree width is read with the designed width as its default and is never less than
    // 40.
    m_treeWidth = std::max(AppConfig.Ini().readInteger(IniSections::treeWindow(), TreeWidthKey,
                                                       DesignedTreeWidth),
                           40);
    // The list gets the rest of the designed width and never less than 100; with a tree width of
    // 260 that is 460.
    splitter->setSizes({m_treeWidth, std::max(DesignedSize.width() - m_treeWidth, 100)});

    Retranslator::translate(this, [this] { retranslate(); });
    updateActions();
}

TfrmDirTree::~TfrmDirTree()
{
    m_place->save();
    TIniFile ini(AppConfig.IniFile);
    // Before the first show the splitter was never laid out, so the width that was read in is
    // written back unchanged.
    ini.writeInteger(IniSections::treeWindow(), TreeWidthKey,
                     m_sized ? splitter->sizes().value(0) : m_treeWidth);
}

void TfrmDirTree::createActions()
{
    marks.create(this, [this](MarkOperation operation) { CheckHandler(operation); });
    actSelAll = newAction(this, "actSelAll", QKeySequence(Qt::CTRL | Qt::Key_A));
    actClose = newAction(this, "actClose", QKeySequence(Qt::ALT | Qt::Key_F4));
    for (QAction *a : {actSelAll, actClose})
        addAction(a);
    connect(actSelAll, &QAction::triggered, this, [this] {
        // The focus moves to the list, so that keys act on the rows just selected.
        list->selectAll();
        list->setFocus();
    });
    connect(actClose, &QAction::triggered, this, &QDialog::reject);
}

void TfrmDirTree::retranslate()
{
    windowtexts::translateWindow(this, Form);
    VST->setHeaderLabels({text("VST.col0", "Category"), text("VST.col1", "Count")});
    buttons->button(QDialogButtonBox::Ok)->setText(text("btnOK.text", "OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(text("btnCancel.text", "Cancel"));
    m_model->translateTitles(Form + QStringLiteral(".list.col"),
                             {"File name (marked files will be renamed)"});
    // Repaints the nodes so their names and counts follow the new language.
    paintTree();
    // Whole in either language: every marking command of the tool bar, and
    // the count column's title beside the categories.
    setMinimumWidth(toolBar->sizeHint().width() + 8);
    const int countTitle = VST->header()->sectionSizeHint(1);
    // The tree can shrink no further than the category room plus the count title, its two frames
    // and a scroll bar. For example, with a 50-pixel title the minimum is 110 pixels plus the
    // frames and the scroll bar.
    VST->setMinimumWidth(MinCategoryWidth + countTitle + 2 * VST->frameWidth()
                         + VST->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void TfrmDirTree::updateActions()
{
    // The marking commands and "Select all" work only while the chosen category shows files.
    const bool any = !ShowData.isEmpty();
    marks.setEnabled(any);
    actSelAll->setEnabled(any);
}

void TfrmDirTree::Count()
{
    // stats[0] is the total, stats[g] the files of category g, and stats[8 + g] the marked ones
    // among them. A marked file of group 3 raises stats[0], stats[3] and stats[11].
    stats.fill(0);
    for (const TDirTreeFile &f : Data) {
        if (f.Group < 1 || f.Group > CategoryCount)
            continue;
        ++stats[0];
        ++stats[size_t(f.Group)];
        if (f.Checked)
            ++stats[size_t(8 + f.Group)];
    }
    paintTree();
}

void TfrmDirTree::paintTree()
{
    for (int c = 0; c <= CategoryCount; ++c) {
        QTreeWidgetItem *node = m_nodes[c];
        node->setText(0, TreeNodeNames[size_t(c)]);
        // The root shows the total alone; each category shows its marked count with its total.
        node->setText(1, c == 0 ? QString::number(stats[0])
                                : fmt(sDirTreeNodesSelected, stats[size_t(8 + c)], stats[size_t(c)]));
        // The current node gets the open-folder icon and the others the closed one.
        node->setIcon(0, uiicons::icon(node == VST->currentItem() ? uiicons::OpenFolder
                                                                  : uiicons::Folder));
    }
    VST->resizeColumnToContents(0);
}

void TfrmDirTree::ShowCategory(int category)
{
    if (category < 0 || category > CategoryCount)
        return;
    // Choosing the node that is already current emits no currentItemChanged, so the list is
    // refilled directly.
    if (VST->currentItem() == m_nodes[category])
        categoryChosen(m_nodes[category]);
    else
        VST->setCurrentItem(m_nodes[category]);
}

void TfrmDirTree::categoryChosen(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Category 0 is the root, and its view takes every file.
    curView = item->data(0, Qt::UserRole).toInt();
    // ShowData is rebuilt inside the model's reset, so the view never reads it half filled.
    m_model->beginReset();
    ShowData.clear();
    for (TDirTreeFile &f : Data) {
        if (curView == 0 || f.Group == curView)
            ShowData.append(&f);
    }
    m_model->endReset();
    paintTree();
    updateActions();
}

QList<int> TfrmDirTree::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : list->selectionModel()->selectedRows())
        rows.append(index.row());
    // The rows come sorted in ascending order, whatever order they were selected in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

namespace {
bool fileMarked(const TDirTreeFile &f) { return f.Checked; }
void markFile(TDirTreeFile &f, bool on) { f.Checked = on; }
} // namespace

void TfrmDirTree::CheckHandler(MarkOperation operation)
{
    marking::apply(ShowData, operation, selectedRows(), fileMarked, markFile);
    // The counts and the row colours follow the new marks.
    marksChanged();
}

void TfrmDirTree::toggle(const QList<int> &rows)
{
    marking::toggle(ShowData, rows, fileMarked, markFile);
    marksChanged();
}

void TfrmDirTree::marksChanged()
{
    Count();
    // The category counts are redone first, then the rows are repainted with their new check
    // states and colours.
    m_model->refreshRows();
}

void TfrmDirTree::SortBy(int column)
{
    // Nothing happens with no data or a column that the sort state does not handle.
    if (Data.empty() || !SortOrder.has(column))
        return;
    const bool ascending = SortOrder.flip(column);
    {
        const WaitCursor wait;
        // The sort moves the entries inside Data, so the pointers in ShowData no longer match the
        // files they showed.
        TQuickSort::Sort(Data, TQuickSort::SortComparerTree, column, ascending);
    }
    showSortIndicator(list->horizontalHeader(), column, ascending);
    // The entries moved inside Data: show the chosen category again.
    categoryChosen(m_nodes[curView]);
}

int TfrmDirTree::FindByPrefix(int start, const QString &prefix) const
{
    const qsizetype n = ShowData.size();
    if (n == 0)
        return -1;
    // The search wraps around. A start out of range begins at 0; with 5 rows and start 3 it checks
    // rows 3, 4, 0, 1 and 2, ignoring case.
    start = (start < 0 || start >= n) ? 0 : start;
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype row = (start + k) % n;
        if (ShowData.at(row)->FileName.startsWith(prefix, Qt::CaseInsensitive))
            return int(row);
    }
    return -1;
}

void TfrmDirTree::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only on the first show, the tree takes its saved width and the list takes all the rest, at
    // least 1 pixel.
    if (!m_sized) {
        // Only the list takes what the window has beyond the tree's width.
        m_sized = true;
        const QList<int> sizes = splitter->sizes();
        splitter->setSizes({m_treeWidth, std::max(sizes.value(0) + sizes.value(1) - m_treeWidth, 1)});
    }
    // Each show recounts the files, opens every category, shows the root's whole list and puts the
    // focus on the tree.
    Count();
    VST->expandAll();
    ShowCategory(0);
    VST->setFocus();
}

bool TfrmDirTree::eventFilter(QObject *watched, QEvent *event)
{
    // A returned row list means the event is consumed. An empty one is consumed without toggling
    // anything.
    if (const auto rows = checkmarks::toggledRows(list, watched, event, [this] { return selectedRows(); })) {
        if (!rows->isEmpty())
            toggle(*rows);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
