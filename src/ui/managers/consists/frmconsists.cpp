// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "ui/common/retranslator.h"
#include "ui/common/rowcolors.h"
#include "ui/common/namedaction.h"
#include "ui/common/statusarea.h"
#include "ui/common/titledtablemodel.h"
#include "ui/common/usagebuild.h"
#include "ui/common/uiicons.h"
#include "ui/common/waitcursor.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"
#include "ui/managers/consists/frmusedts.h"
#include "ui/managers/usage/frmusers.h"

#include <QAction>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QHeaderView>
#include <QTableView>
#include <QToolBar>

namespace {

// Object name of the window and the prefix of its text keys; column titles are looked up under
// "TfrmConsists.lstConsists.col".
const QString Form = QStringLiteral("TfrmConsists");


// Restores the cursor and the refresh command however the work ends.
class BusyScope
{
public:
    // The flag is set here and cleared by the destructor, so it drops back to false even when the
    // work inside the scope throws. The wait cursor member lives exactly as long as the scope.
    explicit BusyScope(bool *flag) : m_flag(flag) { *m_flag = true; }
    ~BusyScope() { *m_flag = false; }

private:
    // Not owned: the pointed-to flag must outlive the scope.
    bool *m_flag;
    WaitCursor m_wait;
};

} // namespace

// The shown rows of the list, read where they are.
class TfrmConsists::Model : public ListTableModel<QList<TConsistData *>>
{
public:
    Model(const TfrmConsists &window, QObject *parent)
        : ListTableModel(window.list().shown(), parent), m_window(window)
    {
    }

protected:
    // Answers one role per call from the consist at the row; roles not handled give an empty
    // variant.
    QVariant itemData(TConsistData *const &item, const QModelIndex &index, int role) const override
    {
        const TConsistData &d = *item;
        switch (role) {
        case Qt::DisplayRole:
            // The activity column comes from the window's usage counts, not from the list. -1 (not
            // counted yet, or the consist has no path) gives an empty cell; 3 gives "3".
            if (index.column() == ccActivities) {
                const int users = m_window.activityCount(&d);
                return users < 0 ? QString() : QString::number(users);
            }
            // Every other column is formatted by consistColumnText, which gets the row for the
            // numbering column and the list's withStat flag for the figures.
            return consistColumnText(d, index.column(), index.row(), m_window.list().withStat());
        case Qt::DecorationRole:
            if (index.column() == ccFileName)
                return uiicons::icon(d.Broken ? uiicons::Absent : uiicons::Present);
            return {};
        case Qt::TextAlignmentRole:
            // The figure columns from ccSize to ccAxles and the activity count are right-aligned;
            // the names and the scheme are left-aligned.
            if ((index.column() >= ccSize && index.column() <= ccAxles) || index.column() == ccActivities)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // The brush depends on both the row and the consist's Broken flag.
            return managerRowBrush(index.row(), d.Broken);
        case Qt::ToolTipRole:
            // A tooltip appears only on rows whose file name has a problem, and it gives that
            // problem's text.
            if (!d.NameProblem.isEmpty())
                return d.NameProblem;
            return {};
        default:
            return {};
        }
    }

private:
    const TfrmConsists &m_window;
};

// The actions are created first because the menu, the tool bar and buildFrame below all take them.
TfrmConsists::TfrmConsists(TfrmUsedTS *usedTS, std::function<void(const TConsistStat &)> showStat,
                           QWidget *parent)
    : ManagerFrame(parent), m_usedTS(usedTS), m_showStat(std::move(showStat))
{
    setObjectName(Form);
    createActions();

    auto *bar = new QMenuBar(this);
    QMenu *mnuList = addNamedMenu(bar, "mnuList", "List");
    mnuList->addActions({actRefr, actStat, actOpenDir, actOpenFile});
    mnuList->addSeparator();
    mnuList->addActions({actDel, actShowBroken, actUsedTS, actOrphaned, actUsers});
    mnuList->addSeparator();
    mnuList->addAction(actSelAll);
    mnuList->addSeparator();
    mnuList->addAction(actClose);

    m_toolBar->addActions({actRefr, actStat});
    m_toolBar->addSeparator();
    m_toolBar->addActions({actOpenDir, actOpenFile});
    m_toolBar->addSeparator();
    m_toolBar->addActions({actDel, actShowBroken, actUsedTS, actOrphaned, actUsers});

    m_model = new Model(*this, this);
    // Nine widths, one per column from "No." to "Activities", in the same order as the nine titles
    // set in retranslate.
    buildFrame(bar, {QStringLiteral("lstConsists"), ccFileName, m_model,
                     {actRefr, actStat, actOpenDir, actOpenFile, actDel, actShowBroken, actUsedTS,
                      actOrphaned, actUsers, actSelAll},
                     actStat, {40, 190, 100, 150, 80, 80, 120, 160, 80}});
    // A finished usage index is counted only when the list is filled and has no counts yet. This
    // avoids counting into an empty list and counting twice after a refresh that already had the
    // index.
    connect(&UsageBuild::instance(), &UsageBuild::ready, this,
            [this](const std::shared_ptr<const TUsageIndex> &index) {
                if (!m_list.all().empty() && m_usage.isEmpty())
                    countUsage(index);
            });
    // The refresh and the search for unused consists report here.
    m_status->setRestingText([this] { return statusText(); });

    // The window's place is kept under its own INI section, with these two sizes as the defaults.
    m_place = new WindowPlace(this, IniSections::consistsWindow(), QSize(1100, 520), QSize(480, 260));
    Retranslator::translate(this, [this] { retranslate(); });
    // The columns exist once their titles are set.
    applyColumnWidths();
    updateActions();
}

TfrmConsists::~TfrmConsists()
{
    // The used-rolling-stock window is detached only if it is still fed by this window, so that it
    // stops pointing at it. m_usedTS is a QPointer, so it reads null once that window is gone.
    if (m_usedTS && m_usedTS->source() == this)
        m_usedTS->setSource(nullptr, nullptr);
}

void TfrmConsists::createActions()
{
    actStat = newAction(this, "actStat", uiicons::ConsistStat, QKeySequence(Qt::Key_Return));
    // Both the main Return key and the keypad Enter trigger the statistics.
    actStat->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    actOpenFile = newAction(this, "actOpenFile", uiicons::OpenFile);
    actShowBroken = newAction(this, "actShowBroken", uiicons::Legend, QKeySequence(Qt::Key_F4));
    actShowBroken->setCheckable(true);
    actUsedTS = newAction(this, "actUsedTS", uiicons::Scheme, QKeySequence(Qt::Key_F7));
    actUsedTS->setCheckable(true);
    actOrphaned = newAction(this, "actOrphaned", uiicons::OpenFolder);
    actUsers = newAction(this, "actUsers", uiicons::Activity, QKeySequence(Qt::CTRL | Qt::Key_U));
    // Adding the actions to the window makes their shortcuts work while the window has focus.
    addActions({actStat, actOpenFile, actShowBroken, actUsedTS, actOrphaned, actUsers});
    connect(actStat, &QAction::triggered, this, &TfrmConsists::actStatExecute);
    connect(actOpenFile, &QAction::triggered, this, &TfrmConsists::actOpenFileExecute);
    connect(actShowBroken, &QAction::triggered, this, &TfrmConsists::actShowBrokenExecute);
    connect(actUsedTS, &QAction::triggered, this, &TfrmConsists::actUsedTSExecute);
    connect(actOrphaned, &QAction::triggered, this, &TfrmConsists::actOrphanedExecute);
    connect(actUsers, &QAction::triggered, this, &TfrmConsists::actUsersExecute);
}

void TfrmConsists::retranslate()
{
    windowtexts::translateWindow(this, Form);
    m_model->translateTitles(Form + QStringLiteral(".lstConsists.col"),
                             {"No.", "Consist file", "File size, KB", "Vehicles", "Length, m", "Mass, t",
                              "Axles", "Scheme", "Activities"});
    // Repaints the cells so that the counts and texts follow the new language.
    m_grid->viewport()->update();
    m_status->setText(0, statusText());
}

QString TfrmConsists::statusText() const
{
    // Shows the number of shown consists and how many of them are selected.
    return fmt(sFilesCount, int(m_list.shown().size()), selectedCount());
}

QString TfrmConsists::consistsDir() const
{
    return consistsFolderOf(AppConfig.MSTSDir);
}

const TConsistData *TfrmConsists::focused() const
{
    const QModelIndex current = m_grid->currentIndex();
    // The current index can outlive a cleared or shorter list, so a row past the end counts as
    // nothing focused.
    if (!current.isValid() || current.row() >= m_list.shown().size())
        return nullptr;
    return m_list.shown().at(current.row());
}

void TfrmConsists::resetRows()
{
    m_model->reset();
    // The figures are hidden when they are not computed.
    for (int c = ccCount; c < ConsistColumnCount; ++c)
        m_grid->setColumnHidden(c, !m_list.withStat());
    // Brings the actions, the status text and the used-rolling-stock window in line with the new
    // rows.
    selectionChanged();
}

void TfrmConsists::countUsage(const std::shared_ptr<const TUsageIndex> &index)
{
    if (!index || index->cancelled())
        return; // null: counted when the build is ready
    // Only consists with a path are counted. The others never get an entry and keep showing an
    // empty cell.
    QList<std::pair<const TConsistData *, QString>> rows;
    for (const auto &item : m_list.all())
        if (!item->Path.isEmpty())
            rows.append({item.get(), item->Path});
    // The generation is captured now. If a refresh runs before the counts come back (3 captured, 4
    // by then), the result is dropped, since its keys point into the old list.
    const int generation = m_listGeneration;
    const auto counted = [this, generation](const QHash<const TConsistData *, int> &counts) {
        if (generation != m_listGeneration)
            return;
        m_usage = counts;
        m_model->refreshRows();
    };
    // The callback can run after this method returns, which is why the generation check above is
    // needed.
    UsageBuild::countUsers<const TConsistData *>(this, index, rows, false, counted);
}

void TfrmConsists::updateActions()
{
    const int selected = selectedCount();
    // While the list fills, nothing that reads or changes it runs.
    for (QAction *a : {actRefr, actShowBroken, actOrphaned, actSelAll})
        a->setEnabled(!m_refreshing);
    // Delete works on any number of selected rows, at least one; the commands below need exactly
    // one nameable row. For example, with two rows selected the statistics command is disabled.
    actDel->setEnabled(!m_refreshing && selected > 0);
    // A file whose name cannot be named is shown, never opened.
    const TConsistData *d = selected == 1 ? focused() : nullptr;
    const bool nameable = d && d->NameProblem.isEmpty();
    for (QAction *a : {actStat, actOpenDir, actOpenFile, actUsers})
        a->setEnabled(!m_refreshing && selected == 1 && nameable);
    // The whole tool bar is also disabled during a refresh, not only the actions listed above.
    m_toolBar->setEnabled(!m_refreshing);
}

void TfrmConsists::selectionChanged()
{
    updateActions();
    m_status->setText(0, statusText());
    // Only a used-rolling-stock window whose source is this window follows the focus. An empty
    // path empties that window.
    if (m_usedTS && m_usedTS->source() == this) {
        const TConsistData *d = focused();
        m_usedTS->showConsist(d ? d->Path : QString(), AppConfig.MSTSDir);
    }
}

void TfrmConsists::showEvent(QShowEvent *event)
{
    // The refresh is queued so the window shows itself first. It only runs while the list is
    // empty, so showing the window again does not reread it.
    QDialog::showEvent(event);
    // Filled once the window is on screen, so that it shows its progress.
    if (m_list.all().empty())
        QMetaObject::invokeMethod(this, &TfrmConsists::actRefrExecute, Qt::QueuedConnection);
}

void TfrmConsists::closeEvent(QCloseEvent *event)
{
    // Closes the used-rolling-stock window only if this window feeds it.
    if (m_usedTS && m_usedTS->source() == this)
        m_usedTS->close();
    ManagerFrame::closeEvent(event);
}

void TfrmConsists::actRefrExecute()
{
    // Guards against starting a second refresh while one is already running.
    if (m_refreshing)
        return;
    {
        // The busy scope ends before resetRows. This way updateActions, reached through
        // selectionChanged, sees m_refreshing false and enables the commands again.
        const BusyScope busy(&m_refreshing);
        // The generation is bumped before the list is emptied, so counts still in flight for the
        // old items are dropped.
        ++m_listGeneration;
        m_usage.clear();
        m_list.clear();
        // The model is emptied along with the list, so the view never reads items that are gone.
        m_model->clear();
        updateActions();
        // While this scope is alive, the refresh reports its progress in this window's status
        // area.
        const StatusSinkScope sink(m_status);
        m_list.refresh(AppConfig.MSTSDir, AppConfig.statInConMan);
    }
    resetRows();
    // The request may give null while the index is still being built. The counts then arrive
    // through the ready handler connected in the constructor.
    countUsage(UsageBuild::instance().request(AppConfig.MSTSDir));
}

void TfrmConsists::actStatExecute()
{
    const TConsistData *d = focused();
    if (!d)
        return;
    // The statistics are read again from the consist file each time. They are shown only when the
    // result says so and a callback was given.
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
    // Warns instead of revealing when the consists folder is missing.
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
    // Rows whose name has a problem are warned about one by one and left out. For example, three
    // selected rows with one bad name give one warning and two names to delete.
    for (const QModelIndex &i : m_grid->selectionModel()->selectedRows()) {
        const TConsistData *d = m_list.shown().at(i.row());
        if (d->NameProblem.isEmpty())
            names << d->FileName;
        else
            prompter()->message(PromptIcon::Warning, d->NameProblem);
    }
    if (names.isEmpty())
        return;
    // The question names the activities that use them; without the index
    // (the user stopped its walk) nothing is deleted.
    const std::shared_ptr<const TUsageIndex> usage = UsageBuild::instance().await(AppConfig.MSTSDir, m_status);
    if (!usage || usage->cancelled())
        return;
    bool deleted = false;
    {
        const WaitCursor wait;
        // The result's asked flag decides whether the usage index is dropped and the list reread.
        deleted = DeleteConsists(AppConfig.MSTSDir, names, AppConfig.delToRec, usage.get()).asked;
    }
    if (deleted) {
        // Files changed on disk, so the shared usage index is marked stale before the list is
        // reread.
        UsageBuild::instance().invalidate();
        actRefrExecute();
    }
}

void TfrmConsists::actShowBrokenExecute()
{
    // The model is emptied before the filter changes its shown list, so the view never reads that
    // list while it is being rebuilt.
    m_model->clear();
    m_list.setShowBroken(actShowBroken->isChecked());
    resetRows();
}

void TfrmConsists::actUsedTSExecute()
{
    if (!m_usedTS)
        return;
    // The action works as a toggle: if the window is visible it is closed and unchecked.
    if (m_usedTS->isVisible()) {
        m_usedTS->close();
        actUsedTS->setChecked(false);
        return;
    }
    // This window becomes the source, and selectionChanged fills the used-rolling-stock window
    // with the focused consist right away.
    m_usedTS->setSource(this, actUsedTS);
    m_usedTS->show();
    actUsedTS->setChecked(true);
    selectionChanged();
}

void TfrmConsists::actOrphanedExecute()
{
    TUnusedMoveResult moved;
    {
        const StatusSinkScope sink(m_status);
        // A conversion error is reported and the method returns, so nothing is reread.
        try {
            moved = MoveUnusedConsists(AppConfig.MSTSDir);
        } catch (const EConvertError &e) {
            prompter()->message(PromptIcon::Error, e.message());
            return;
        }
    }
    // A non-empty target means files were moved, so the usage index is marked stale and the list
    // reread.
    if (!moved.target.isEmpty()) {
        UsageBuild::instance().invalidate();
        actRefrExecute();
    }
}

void TfrmConsists::actUsersExecute()
{
    // The focused consist's path is passed on, together with the check callback set by
    // setCheckActivity.
    if (const TConsistData *d = focused())
        showActivitiesUsing(this, m_status, d->Path, false, m_checkActivity);
}

bool TfrmConsists::listEmpty() const
{
    return m_list.all().empty();
}

bool TfrmConsists::sortList(int column)
{
    // The activity column sorts by usage count; consists not counted yet take part with -1.
    if (column == ccActivities)
        return m_list.sortByFigure([this](const TConsistData &d) { return activityCount(&d); });
    return m_list.sortBy(column);
}
