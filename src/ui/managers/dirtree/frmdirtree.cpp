#include "ui/managers/dirtree/frmdirtree.h"

#include "core/config/appconfigurator.h"
#include "core/config/inifile.h"
#include "core/i18n/messages.h"
#include "core/i18n/texttables.h"
#include "core/msts/sharedcolors.h"
#include "core/platform/comparers.h"
#include "ui/common/checkmarks.h"
#include "ui/common/namedaction.h"
#include "ui/common/prefixsearchview.h"
#include "ui/common/retranslator.h"
#include "ui/common/sortindicator.h"
#include "ui/common/uiicons.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString Form = QStringLiteral("TfrmDirTree");
const QSize DesignedSize(720, 480);
const QPoint DesignedPos(200, 150);
constexpr int DesignedTreeWidth = 260;
const QString TreeWidthKey = QStringLiteral("treewidth");
// Marked rows; unmarked ones are light green (the installer the other way round).
const QColor Cream(255, 251, 240);

QString text(const char *key, const char *fallback)
{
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
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 4));
        return size;
    }
};

} // namespace

// The file list's model over the window's ShowData (no copies).
class TFileListModel : public QAbstractTableModel
{
public:
    TFileListModel(const QList<TFileList *> *files, QObject *parent)
        : QAbstractTableModel(parent), m_files(files)
    {
    }
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void refreshRows()
    {
        if (!m_files->isEmpty())
            emit dataChanged(index(0, 0), index(int(m_files->size()) - 1, 0));
    }
    void refreshHeader() { emit headerDataChanged(Qt::Horizontal, 0, 0); }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_files->size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_files->size())
            return {};
        const TFileList &f = *m_files->at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return f.FileName;
        case Qt::ToolTipRole:
            return f.NameProblem.isEmpty() ? f.FileName : f.NameProblem;
        case Qt::CheckStateRole:
            return f.Checked ? Qt::Checked : Qt::Unchecked;
        case Qt::DecorationRole:
            return uiicons::icon(uiicons::OpenFile);
        case Qt::BackgroundRole:
            return f.Checked ? Cream : QColor::fromRgb(clMarkedRow);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section != 0)
            return {};
        return text("list.col0", "File name (marked files will be renamed)");
    }

private:
    const QList<TFileList *> *m_files;
};

TfrmDirTree::TfrmDirTree(QWidget *parent) : QDialog(parent)
{
    setObjectName(Form);
    setModal(true);
    setSizeGripEnabled(true);
    createActions();

    auto *bar = new QMenuBar(this);
    QMenu *mnuList = bar->addMenu(QStringLiteral("List"));
    mnuList->setObjectName(QStringLiteral("mnuList"));
    mnuList->addAction(actSelAll);
    mnuList->addSeparator();
    for (QAction *a : {actChkAll, actUnchkAll, actInvert, actChkSel, actUnchkSel})
        mnuList->addAction(a);
    mnuList->addSeparator();
    mnuList->addAction(actClose);

    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {actChkAll, actUnchkAll, actInvert, actChkSel, actUnchkSel})
        toolBar->addAction(a);

    VST = new QTreeWidget(this);
    VST->setObjectName(QStringLiteral("VST"));
    VST->setColumnCount(2);
    VST->setRootIsDecorated(true);
    VST->setWordWrap(true);
    VST->setUniformRowHeights(false);
    VST->header()->setStretchLastSection(true);
    VST->setColumnWidth(0, 130);
    // Category 0 is the root; the seven categories are its children.
    m_nodes[0] = new QTreeWidgetItem(VST);
    m_nodes[0]->setData(0, Qt::UserRole, 0);
    for (int c = 1; c <= CategoryCount; ++c) {
        m_nodes[c] = new QTreeWidgetItem(m_nodes[0]);
        m_nodes[c]->setData(0, Qt::UserRole, c);
    }
    VST->setItemDelegate(new NodeDelegate(VST));

    m_model = new TFileListModel(&ShowData, this);
    list = new PrefixSearchView(
        [this](int start, const QString &typed) { return FindByPrefix(start, typed); }, this);
    list->setObjectName(QStringLiteral("list"));
    list->setModel(m_model);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setWordWrap(false);
    list->setShowGrid(false);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    list->horizontalHeader()->setStretchLastSection(true);
    list->horizontalHeader()->setHighlightSections(false);
    list->horizontalHeader()->setSectionsClickable(true);
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : {actChkAll, actUnchkAll, actInvert, actChkSel, actUnchkSel})
        list->addAction(a);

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
    connect(list->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmDirTree::SortBy);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmDirTree::updateActions);

    m_place = new WindowPlace(this, IniSections::treeWindow(), DesignedSize, QSize(420, 300),
                              DesignedPos);
    m_treeWidth = std::max(AppConfig.Ini().readInteger(IniSections::treeWindow(), TreeWidthKey,
                                                       DesignedTreeWidth),
                           40);
    splitter->setSizes({m_treeWidth, std::max(DesignedSize.width() - m_treeWidth, 100)});

    retranslate();
    Retranslator::attach(this, [this] { retranslate(); });
    updateActions();
}

TfrmDirTree::~TfrmDirTree()
{
    m_place->save();
    TIniFile ini(AppConfig.IniFile);
    ini.writeInteger(IniSections::treeWindow(), TreeWidthKey,
                     m_sized ? splitter->sizes().value(0) : m_treeWidth);
}

void TfrmDirTree::createActions()
{
    actChkAll = newAction(this, "actChkAll", QKeySequence(), 1);
    actUnchkAll = newAction(this, "actUnchkAll", QKeySequence(), 2);
    actInvert = newAction(this, "actInvert", QKeySequence(), 3);
    actChkSel = newAction(this, "actChkSel", QKeySequence(), 4);
    actUnchkSel = newAction(this, "actUnchkSel", QKeySequence(), 5);
    actSelAll = newAction(this, "actSelAll", QKeySequence(Qt::CTRL | Qt::Key_A));
    actClose = newAction(this, "actClose", QKeySequence(Qt::ALT | Qt::Key_F4));
    for (QAction *a : {actSelAll, actClose})
        addAction(a);
    for (QAction *a : {actChkAll, actUnchkAll, actInvert, actChkSel, actUnchkSel})
        connect(a, &QAction::triggered, this, [this, a] { CheckHandler(a->data().toInt()); });
    connect(actSelAll, &QAction::triggered, this, [this] {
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
    m_model->refreshHeader();
    paintTree();
}

void TfrmDirTree::updateActions()
{
    const bool any = !ShowData.isEmpty();
    for (QAction *a : {actChkAll, actUnchkAll, actInvert, actChkSel, actUnchkSel, actSelAll})
        a->setEnabled(any);
}

void TfrmDirTree::Count()
{
    stats.fill(0);
    for (const TFileList &f : Data) {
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
        node->setText(1, c == 0 ? QString::number(stats[0])
                                : fmt(sDirTreeNodesSelected, stats[size_t(8 + c)], stats[size_t(c)]));
        node->setIcon(0, uiicons::icon(node == VST->currentItem() ? uiicons::OpenFolder
                                                                  : uiicons::Folder));
    }
    VST->resizeColumnToContents(0);
}

void TfrmDirTree::ShowCategory(int category)
{
    if (category < 0 || category > CategoryCount)
        return;
    if (VST->currentItem() == m_nodes[category])
        categoryChosen(m_nodes[category]);
    else
        VST->setCurrentItem(m_nodes[category]);
}

void TfrmDirTree::categoryChosen(QTreeWidgetItem *item)
{
    if (!item)
        return;
    curView = item->data(0, Qt::UserRole).toInt();
    m_model->beginReset();
    ShowData.clear();
    for (TFileList &f : Data) {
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
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TfrmDirTree::CheckHandler(int tag)
{
    switch (tag) {
    case 1:
    case 2:
    case 3:
        for (TFileList *f : std::as_const(ShowData))
            f->Checked = tag == 1 || (tag == 3 && !f->Checked);
        break;
    case 4:
    case 5:
        for (int row : selectedRows())
            ShowData[row]->Checked = tag == 4;
        break;
    default:
        return;
    }
    marksChanged();
}

void TfrmDirTree::toggle(const QList<int> &rows)
{
    for (int row : rows) {
        if (row >= 0 && row < ShowData.size())
            ShowData[row]->Checked = !ShowData[row]->Checked;
    }
    marksChanged();
}

void TfrmDirTree::marksChanged()
{
    Count();
    m_model->refreshRows();
}

void TfrmDirTree::SortBy(int column)
{
    if (Data.empty() || column < 0 || column >= int(SortOrder.size()))
        return;
    SortOrder[size_t(column)] = !SortOrder[size_t(column)];
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TQuickSort::Sort(Data, TQuickSort::SortComparerTree<TFileList>, column, SortOrder[size_t(column)]);
    QApplication::restoreOverrideCursor();
    showSortIndicator(list->horizontalHeader(), column, SortOrder[size_t(column)]);
    // The entries moved inside Data: show the chosen category again.
    categoryChosen(m_nodes[curView]);
}

int TfrmDirTree::FindByPrefix(int start, const QString &prefix) const
{
    const qsizetype n = ShowData.size();
    if (n == 0)
        return -1;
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
    if (!m_sized) {
        // Only the list takes what the window has beyond the tree's width.
        m_sized = true;
        const QList<int> sizes = splitter->sizes();
        splitter->setSizes({m_treeWidth, std::max(sizes.value(0) + sizes.value(1) - m_treeWidth, 1)});
    }
    Count();
    VST->expandAll();
    ShowCategory(0);
    VST->setFocus();
}

bool TfrmDirTree::eventFilter(QObject *watched, QEvent *event)
{
    if (const auto rows = checkmarks::toggledRows(list, watched, event, [this] { return selectedRows(); })) {
        if (!rows->isEmpty())
            toggle(*rows);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
