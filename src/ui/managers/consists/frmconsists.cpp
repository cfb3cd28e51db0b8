#include "ui/managers/consists/frmconsists.h"

#include "activity/consists/consistwalker.h"
#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "core/platform/shell.h"
#include "operations/consists/consistmoves.h"
#include "operations/consists/consiststatistics.h"
#include "ui/common/prefixsearchview.h"
#include "ui/common/retranslator.h"
#include "ui/common/rowcolors.h"
#include "ui/common/managerframe.h"
#include "ui/common/namedaction.h"
#include "ui/common/sortindicator.h"
#include "ui/common/titledtablemodel.h"
#include "ui/common/uiicons.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"
#include "ui/managers/consists/frmusedts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString Form = QStringLiteral("TfrmConsists");


// Restores the cursor and the refresh command however the work ends.
class BusyScope
{
public:
    explicit BusyScope(bool *flag) : m_flag(flag)
    {
        *m_flag = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyScope()
    {
        QApplication::restoreOverrideCursor();
        *m_flag = false;
    }

private:
    bool *m_flag;
};

} // namespace

// The shown rows of the list, read where they are.
class TfrmConsists::Model : public TitledTableModel
{
public:
    Model(const TConsistList &list, QObject *parent) : TitledTableModel(parent), m_list(list) {}

    void reset(int rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_rows; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows || index.row() >= m_list.shown().size())
            return {};
        const TConsistData &d = *m_list.shown().at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return consistColumnText(d, index.column(), index.row(), m_list.withStat());
        case Qt::DecorationRole:
            if (index.column() == ccFileName)
                return uiicons::icon(d.Broken ? uiicons::Absent : uiicons::Present);
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() >= ccSize && index.column() <= ccAxles)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            return managerRowBrush(index.row(), d.Broken);
        case Qt::ToolTipRole:
            if (!d.NameProblem.isEmpty())
                return d.NameProblem;
            return {};
        default:
            return {};
        }
    }

private:
    const TConsistList &m_list;
    int m_rows = 0;
};

TfrmConsists::TfrmConsists(TfrmUsedTS *usedTS, std::function<void(const TConsistStat &)> showStat,
                           QWidget *parent)
    : QDialog(parent), m_usedTS(usedTS), m_showStat(std::move(showStat))
{
    setObjectName(Form);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    createActions();

    auto *bar = new QMenuBar(this);
    QMenu *mnuList = bar->addMenu(QStringLiteral("List"));
    mnuList->setObjectName(QStringLiteral("mnuList"));
    mnuList->addActions({actRefr, actStat, actOpenDir, actOpenFile});
    mnuList->addSeparator();
    mnuList->addActions({actDel, actShowBroken, actUsedTS, actOrphaned});
    mnuList->addSeparator();
    mnuList->addAction(actSelAll);
    mnuList->addSeparator();
    mnuList->addAction(actClose);

    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->addActions({actRefr, actStat});
    m_toolBar->addSeparator();
    m_toolBar->addActions({actOpenDir, actOpenFile});
    m_toolBar->addSeparator();
    m_toolBar->addActions({actDel, actShowBroken, actUsedTS, actOrphaned});

    m_grid = new PrefixSearchView(ccFileName, this);
    m_grid->setObjectName(QStringLiteral("lstConsists"));
    m_model = new Model(m_list, this);
    m_grid->setModel(m_model);
    managerframe::setUpGrid(m_grid, {actRefr, actStat, actOpenDir, actOpenFile, actDel, actShowBroken,
                                     actUsedTS, actOrphaned, actSelAll});
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmConsists::headerClicked);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (actStat->isEnabled())
            actStatExecute();
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmConsists::selectionChanged);

    QStatusBar *status = managerframe::makeStatusBar(this, m_panels, m_progress);
    managerframe::layOut(this, bar, m_toolBar, m_grid, status);

    m_place = new WindowPlace(this, IniSections::consistsWindow(), QSize(860, 520), QSize(480, 260));
    retranslate();
    // The columns exist once their titles are set.
    const int widths[] = {40, 190, 100, 150, 80, 80, 120};
    for (int c = 0; c < int(std::size(widths)); ++c)
        m_grid->setColumnWidth(c, widths[c]);
    Retranslator::attach(this, [this] { retranslate(); });
    updateActions();
}

TfrmConsists::~TfrmConsists()
{
    if (m_usedTS && m_usedTS->source() == this)
        m_usedTS->setSource(nullptr, nullptr);
}

void TfrmConsists::createActions()
{
    actRefr = newAction(this, "actRefr", uiicons::Refresh, QKeySequence(Qt::Key_F5));
    actStat = newAction(this, "actStat", uiicons::ConsistStat, QKeySequence(Qt::Key_Return));
    actStat->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    actOpenDir = newAction(this, "actOpenDir", uiicons::OpenFolder);
    actOpenFile = newAction(this, "actOpenFile", uiicons::OpenFile);
    actDel = newAction(this, "actDel", uiicons::Absent, QKeySequence(Qt::Key_Delete));
    actShowBroken = newAction(this, "actShowBroken", uiicons::Legend, QKeySequence(Qt::Key_F4));
    actShowBroken->setCheckable(true);
    actUsedTS = newAction(this, "actUsedTS", uiicons::Scheme, QKeySequence(Qt::Key_F7));
    actUsedTS->setCheckable(true);
    actOrphaned = newAction(this, "actOrphaned", uiicons::OpenFolder);
    actSelAll = newAction(this, "actSelAll", uiicons::CopyList, QKeySequence(Qt::CTRL | Qt::Key_A));
    actClose = newAction(this, "actClose", uiicons::Exit, QKeySequence(Qt::ALT | Qt::Key_F4));
    for (QAction *a : {actRefr, actStat, actOpenDir, actOpenFile, actDel, actShowBroken, actUsedTS,
                       actOrphaned, actSelAll, actClose})
        addAction(a); // shortcuts work wherever the focus is in the window
    connect(actRefr, &QAction::triggered, this, &TfrmConsists::actRefrExecute);
    connect(actStat, &QAction::triggered, this, &TfrmConsists::actStatExecute);
    connect(actOpenDir, &QAction::triggered, this, &TfrmConsists::actOpenDirExecute);
    connect(actOpenFile, &QAction::triggered, this, &TfrmConsists::actOpenFileExecute);
    connect(actDel, &QAction::triggered, this, &TfrmConsists::actDelExecute);
    connect(actShowBroken, &QAction::triggered, this, &TfrmConsists::actShowBrokenExecute);
    connect(actUsedTS, &QAction::triggered, this, &TfrmConsists::actUsedTSExecute);
    connect(actOrphaned, &QAction::triggered, this, &TfrmConsists::actOrphanedExecute);
    connect(actSelAll, &QAction::triggered, this, [this] { m_grid->selectAll(); });
    connect(actClose, &QAction::triggered, this, &QWidget::close);
}

void TfrmConsists::retranslate()
{
    windowtexts::translateWindow(this, Form);
    static const char *const fallback[] = {"No.", "Consist file", "File size", "Vehicles",
                                           "Length, m", "Mass, t", "Axles", "Scheme"};
    QStringList titles;
    const QString key = Form + QStringLiteral(".lstConsists.col");
    for (int c = 0; c < ConsistColumnCount; ++c)
        titles << windowtexts::text(key + QString::number(c), QLatin1String(fallback[c]));
    m_model->setTitles(titles);
    m_grid->viewport()->update();
    m_panels[0]->setText(statusText());
}

QString TfrmConsists::statusText() const
{
    const int selected = m_grid->selectionModel() ? int(m_grid->selectionModel()->selectedRows().size()) : 0;
    return fmt(sFilesCount, int(m_list.shown().size()), selected);
}

QString TfrmConsists::consistsDir() const
{
    return consistsFolderOf(AppConfig.MSTSDir);
}

const TConsistData *TfrmConsists::focused() const
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || current.row() >= m_list.shown().size())
        return nullptr;
    return m_list.shown().at(current.row());
}

void TfrmConsists::resetRows()
{
    m_model->reset(int(m_list.shown().size()));
    // The figures are hidden when they are not computed.
    for (int c = ccCount; c < ConsistColumnCount; ++c)
        m_grid->setColumnHidden(c, !m_list.withStat());
    selectionChanged();
}

void TfrmConsists::updateActions()
{
    const int selected = m_grid->selectionModel() ? int(m_grid->selectionModel()->selectedRows().size()) : 0;
    // While the list fills, nothing that reads or changes it runs.
    for (QAction *a : {actRefr, actDel, actShowBroken, actOrphaned, actSelAll})
        a->setEnabled(!m_refreshing);
    // A file whose name cannot be named is shown, never opened.
    const TConsistData *d = selected == 1 ? focused() : nullptr;
    const bool nameable = d && d->NameProblem.isEmpty();
    for (QAction *a : {actStat, actOpenDir, actOpenFile})
        a->setEnabled(!m_refreshing && selected == 1 && nameable);
    m_toolBar->setEnabled(!m_refreshing);
}

void TfrmConsists::selectionChanged()
{
    updateActions();
    m_panels[0]->setText(statusText());
    if (m_usedTS && m_usedTS->source() == this) {
        const TConsistData *d = focused();
        m_usedTS->showConsist(d ? d->Path : QString(), AppConfig.MSTSDir);
    }
}

void TfrmConsists::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Filled once the window is on screen, so that it shows its progress.
    if (m_list.all().empty())
        QMetaObject::invokeMethod(this, &TfrmConsists::actRefrExecute, Qt::QueuedConnection);
}

void TfrmConsists::closeEvent(QCloseEvent *event)
{
    if (m_usedTS && m_usedTS->source() == this)
        m_usedTS->close();
    m_place->save();
    QDialog::closeEvent(event);
}

void TfrmConsists::actRefrExecute()
{
    if (m_refreshing)
        return;
    {
        const BusyScope busy(&m_refreshing);
        m_list.clear();
        m_model->reset(0);
        updateActions();
        const StatusSinkScope sink(this);
        m_list.refresh(AppConfig.MSTSDir, AppConfig.statInConMan);
    }
    resetRows();
}

void TfrmConsists::actStatExecute()
{
    const TConsistData *d = focused();
    if (!d)
        return;
    const TConsistStatResult result =
        ConsistStatistics(AppConfig.MSTSDir, joinPath(consistsDir(), d->FileName));
    if (result.shown() && m_showStat)
        m_showStat(result.stat);
}

void TfrmConsists::actOpenDirExecute()
{
    const TConsistData *d = focused();
    if (!d)
        return;
    if (lookupPath(consistsDir()).kind != PathKind::Folder) {
        prompter()->message(PromptIcon::Warning, sDirNotExists);
        return;
    }
    shell()->revealInFileManager(joinPath(consistsDir(), d->FileName));
}

void TfrmConsists::actOpenFileExecute()
{
    if (const TConsistData *d = focused())
        shell()->openPath(joinPath(consistsDir(), d->FileName));
}

void TfrmConsists::actDelExecute()
{
    QStringList names;
    for (const QModelIndex &i : m_grid->selectionModel()->selectedRows()) {
        const TConsistData *d = m_list.shown().at(i.row());
        if (d->NameProblem.isEmpty())
            names << d->FileName;
        else
            prompter()->message(PromptIcon::Warning, d->NameProblem);
    }
    if (names.isEmpty())
        return;
    bool deleted = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        deleted = DeleteConsists(AppConfig.MSTSDir, names, AppConfig.delToRec).asked;
        QApplication::restoreOverrideCursor();
    }
    if (deleted)
        actRefrExecute();
}

void TfrmConsists::actShowBrokenExecute()
{
    m_model->reset(0);
    m_list.setShowBroken(actShowBroken->isChecked());
    resetRows();
}

void TfrmConsists::actUsedTSExecute()
{
    if (!m_usedTS)
        return;
    if (m_usedTS->isVisible()) {
        m_usedTS->close();
        actUsedTS->setChecked(false);
        return;
    }
    m_usedTS->setSource(this, actUsedTS);
    m_usedTS->show();
    actUsedTS->setChecked(true);
    selectionChanged();
}

void TfrmConsists::actOrphanedExecute()
{
    TUnusedMoveResult moved;
    {
        const StatusSinkScope sink(this);
        try {
            moved = MoveUnusedConsists(AppConfig.MSTSDir);
        } catch (const EConvertError &e) {
            prompter()->message(PromptIcon::Error, e.message());
            return;
        }
    }
    if (!moved.target.isEmpty())
        actRefrExecute();
}

void TfrmConsists::headerClicked(int column)
{
    if (column == ccNumber || m_list.all().empty())
        return;
    showSortIndicator(m_grid->horizontalHeader(), column, m_list.sortBy(column));
    resetRows();
}

void TfrmConsists::ShowStatus(const QString &text, int panel)
{
    if (panel >= 0 && panel < 3)
        m_panels[panel]->setText(text);
    processEvents();
}

void TfrmConsists::ClearStatus()
{
    m_panels[0]->setText(statusText());
    m_panels[1]->clear();
}

void TfrmConsists::progressBegin(int maximum)
{
    managerframe::showProgress(m_progress, m_panels[1], maximum);
    processEvents();
}

void TfrmConsists::progressSet(int position)
{
    m_progress->setValue(position);
    processEvents();
}

void TfrmConsists::progressStep()
{
    m_progress->setValue(m_progress->value() + 1);
    processEvents();
}

void TfrmConsists::progressEnd()
{
    managerframe::hideProgress(m_progress);
}

void TfrmConsists::processEvents()
{
    QApplication::processEvents();
}
