// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/trainsets/frmtrainset.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/platform/process.h"
#include "ui/common/sharedcolors.h"
#include "core/platform/pathresolver.h"
#include "core/platform/prompter.h"
#include "core/platform/shell.h"
#include "ui/common/namedaction.h"
#include "ui/common/retranslator.h"
#include "ui/common/rowcolors.h"
#include "ui/common/statusarea.h"
#include "ui/common/titledtablemodel.h"
#include "ui/common/usagebuild.h"
#include "ui/common/uiicons.h"
#include "ui/common/waitcursor.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"
#include "ui/managers/backup/frmarchask.h"
#include "ui/managers/usage/frmusers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QTimer>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

namespace {

// Object name of the window and the prefix of its translated texts; retranslate builds the
// column-title key "TfrmTrainset.VST.col" from it.
const QString Form = QStringLiteral("TfrmTrainset");

// The tint of "show all": the colour of the rows it shows or hides.
QIcon showAllIcon()
{
    // A 16x16 pixmap cleared to transparent, so only the grey-edged rectangle in the trainset row
    // colour shows, with a margin around it.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::darkGray);
    p.setBrush(QColor::fromRgb(clTrainsetRow));
    p.drawRect(1, 3, 13, 10);
    return QIcon(pixmap);
}

} // namespace

// The shown rows of the list, read where they are.
class TfrmTrainset::Model : public ListTableModel<QList<TTrainsetData *>>
{
public:
    // Keeps the window so that the activity counts are asked for at paint time; counts that arrive
    // later appear on refreshRows without the model being rebuilt.
    Model(const TfrmTrainset &window, QObject *parent)
        : ListTableModel(window.list().shown(), parent), m_window(window)
    {
    }

protected:
    QVariant itemData(TTrainsetData *const &item, const QModelIndex &index, int role) const override
    {
        const TTrainsetData &d = *item;
        switch (role) {
        case Qt::DisplayRole:
            if (index.column() == tcActivities) {
                // activityCount gives -1 until the counts have arrived, and that case gives an
                // empty cell rather than "-1": 3 users shows "3", an unknown count shows nothing.
                const int users = m_window.activityCount(&d);
                return users < 0 ? QString() : QString::number(users);
            }
            return trainsetColumnText(d, index.column(), index.row());
        case Qt::DecorationRole:
            if (index.column() == tcName)
                return uiicons::icon(uiicons::OpenFolder);
            return {};
        case Qt::TextAlignmentRole:
            // Right alignment covers tcSize and every column after it, so the numeric columns must
            // stay at or after tcSize in the column order.
            if (index.column() >= tcSize)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // Rows whose AnyFile is false get the fixed trainset colour, the same one the show-all
            // icon paints, instead of the alternating manager brush.
            if (!d.AnyFile)
                return QColor::fromRgb(clTrainsetRow);
            return managerRowBrush(index.row(), false);
        default:
            return {};
        }
    }

private:
    // The model is created with the window as its parent, so the window outlives this reference.
    const TfrmTrainset &m_window;
};

TfrmTrainset::TfrmTrainset(QWidget *parent) : ManagerFrame(parent)
{
    setObjectName(Form);
    createActions();

    auto *bar = new QMenuBar(this);
    QMenu *mnuFile = addNamedMenu(bar, "mnuFile", "File");
    mnuFile->addAction(actClose);
    QMenu *mnuList = addNamedMenu(bar, "mnuList", "List");
    // The same actions in one list go to buildFrame together with actOpenDir, whose text
    // retranslate extends with the double-click hint.
    const QList<QAction *> listItems = {actBackup, actDel, actOpenDir, actUsers, actSelAll, actCopy, actShowAll, actRefr};
    mnuList->addActions({actBackup, actDel});
    mnuList->addSeparator();
    mnuList->addActions({actOpenDir, actUsers, actSelAll, actCopy});
    mnuList->addSeparator();
    mnuList->addAction(actShowAll);
    // Show all is the List menu's default action.
    mnuList->setDefaultAction(actShowAll);
    mnuList->addSeparator();
    mnuList->addAction(actRefr);

    m_toolBar->addAction(actRefr);
    m_toolBar->addSeparator();
    m_toolBar->addActions({actBackup, actDel});
    m_toolBar->addSeparator();
    m_toolBar->addActions({actCopy, actShowAll, actUsers});

    // The model must exist before buildFrame, which receives it; it reads the rows through list(),
    // so m_list is already constructed by then.
    m_model = new Model(*this, this);
    buildFrame(bar, {QStringLiteral("VST"), tcName, m_model, listItems, actOpenDir,
                     {40, 130, 240, 100, 70, 80, 80, 80}});
    // An index built elsewhere fills the counts only when the list has rows and no counts are held
    // yet, for example after a refresh whose request returned no index.
    connect(&UsageBuild::instance(), &UsageBuild::ready, this,
            [this](const std::shared_ptr<const TUsageIndex> &index) {
                if (!m_list.all().empty() && m_usage.isEmpty())
                    countUsage(index);
            });

    // askBackup and findArchiver are public function members; these are their defaults, used by
    // actBackupExecute.
    askBackup = [this](const TTrainsetData &row, bool multiple) {
        return askWithDialog(row, multiple);
    };
    findArchiver = [] { return TArchiver::find(AppConfig.RarDir); };

    // The placement is kept under the trainset window's INI section, with the two sizes 860x480
    // and 420x240.
    m_place = new WindowPlace(this, IniSections::trainsetWindow(), QSize(860, 480), QSize(420, 240));
    Retranslator::translate(this, [this] { retranslate(); });
    // The columns exist once their titles are set.
    applyColumnWidths();
    // Sets the first enabled states; with nothing selected, backup, delete, open and users start
    // disabled.
    updateActions();
}

TfrmTrainset::~TfrmTrainset() = default;

void TfrmTrainset::createActions()
{
    // Only these four actions are created and connected here; the others that the menus and
    // toolbar use belong to the base frame.
    actBackup = newAction(this, "actBackup", uiicons::Save);
    actCopy = newAction(this, "actCopy", uiicons::CopyList, QKeySequence(Qt::CTRL | Qt::Key_C));
    actShowAll = newAction(this, "actShowAll", uiicons::Legend, QKeySequence(Qt::Key_F4));
    // The painted swatch replaces the stock Legend icon.
    actShowAll->setIcon(showAllIcon());
    // Checkable, because actShowAllExecute reads isChecked after the toggle.
    actShowAll->setCheckable(true);
    actUsers = newAction(this, "actUsers", uiicons::Activity, QKeySequence(Qt::CTRL | Qt::Key_U));
    // Added to the window so that their shortcuts work anywhere in it, not only through the menu.
    addActions({actBackup, actCopy, actShowAll, actUsers});
    connect(actUsers, &QAction::triggered, this, &TfrmTrainset::actUsersExecute);
    connect(actBackup, &QAction::triggered, this, &TfrmTrainset::actBackupExecute);
    connect(actCopy, &QAction::triggered, this, &TfrmTrainset::actCopyExecute);
    connect(actShowAll, &QAction::triggered, this, &TfrmTrainset::actShowAllExecute);
}

void TfrmTrainset::retranslate()
{
    windowtexts::translateWindow(this, Form);
    const QString dblClick =
        u'\t' + windowtexts::text("TfrmMain.DblClick.text", QStringLiteral("Dbl Click"));
    // The tab test stops the hint from being appended a second time when the text already carries
    // one.
    if (!actOpenDir->text().contains(u'\t'))
        actOpenDir->setText(actOpenDir->text() + dblClick);
    // Eight titles for the eight widths given to buildFrame; the last one is tcActivities.
    m_model->translateTitles(Form + QStringLiteral(".VST.col"),
                             {"No.", "Folder", "Rolling stock unit", "Folder size", "Files",
                              "of them eng", "of them wag", "Activities"});
    // Repaints so that the cells are read again with the new texts.
    m_grid->viewport()->update();
    m_status->setText(0, statusText());
}

QString TfrmTrainset::statusText() const
{
    // During a backup the first panel shows the archiving text instead of the counts.
    if (m_backingUp)
        return sArchivingProc;
    const int selected = selectedCount();
    // Shown rows and selected rows, e.g. 120 shown with 3 selected.
    return fmt(sDirCount, int(m_list.shown().size()), selected);
}

QString TfrmTrainset::noteText() const
{
    return m_status->text(1);
}

QList<int> TfrmTrainset::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &i : m_grid->selectionModel()->selectedRows())
        rows << i.row();
    // The selection model returns rows in selection order; sorting makes callers walk top-down, so
    // clicking row 5 then row 2 gives [2, 5].
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TfrmTrainset::resetRows()
{
    // A model reset also clears the view's selection, so the actions and status are brought up to
    // date afterwards.
    m_model->reset();
    selectionChanged();
}

void TfrmTrainset::updateActions()
{
    // A refresh or a backup disables every command, but only a backup disables the grid itself.
    const bool busy = m_refreshing || m_backingUp;
    // The selection model is tested for null before it is asked.
    const bool selected = m_grid->selectionModel() && m_grid->selectionModel()->hasSelection();
    for (QAction *a : {actRefr, actCopy, actShowAll})
        a->setEnabled(!busy);
    actSelAll->setEnabled(!busy);
    for (QAction *a : {actBackup, actDel, actOpenDir})
        a->setEnabled(!busy && selected);
    // Users needs exactly one selected row, since it shows the activities of a single folder.
    actUsers->setEnabled(!busy && selectedRows().size() == 1);
    m_grid->setEnabled(!m_backingUp);
}

void TfrmTrainset::selectionChanged()
{
    updateActions();
    m_status->setText(0, statusText());
}

bool TfrmTrainset::event(QEvent *e)
{
    if (e->type() == QEvent::WindowDeactivate) {
        // Which window took the focus is known once it is active: one of
        // ours (not a message box) means the folders may have changed.
        QTimer::singleShot(0, this, [this] {
            QWidget *active = QApplication::activeWindow();
            if (active && active != this && !qobject_cast<QMessageBox *>(active))
                m_rebuildOnActivate = true;
        });
    } else if (e->type() == QEvent::WindowActivate && m_rebuildOnActivate) {
        m_rebuildOnActivate = false;
        // The flag is already cleared, so a refresh skipped here because of a backup or refresh is
        // not retried later. The queued call runs after activation finishes.
        if (!m_backingUp && !m_refreshing)
            QMetaObject::invokeMethod(this, &TfrmTrainset::actRefrExecute, Qt::QueuedConnection);
    }
    return QDialog::event(e);
}

void TfrmTrainset::showEvent(QShowEvent *event)
{
    // show() and exec() give non-spontaneous shows; a window restored by the system gets a
    // spontaneous one and keeps its list.
    QDialog::showEvent(event);
    // Filled once the window is on screen, so that it shows its progress.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(this, &TfrmTrainset::actRefrExecute, Qt::QueuedConnection);
}

void TfrmTrainset::closeEvent(QCloseEvent *event)
{
    // A running archiver is ended; the folders after it are not started.
    m_closing = true;
    ManagerFrame::closeEvent(event);
}

void TfrmTrainset::actRefrExecute()
{
    // Ignored while busy, e.g. when a refresh queued by activation arrives during a backup.
    if (m_refreshing || m_backingUp)
        return;
    {
        m_refreshing = true;
        const WaitCursor wait;
        // The guard ends the progress and clears the flag on every exit from this block, so the
        // flag is clear again when resetRows enables the actions.
        const auto finish = qScopeGuard([this] {
            m_status->progressEnd();
            m_refreshing = false;
        });
        // Counts keyed by the old folder pointers become stale: the generation bump drops any
        // count still running for the old list, and m_usage is emptied.
        ++m_listGeneration;
        m_usage.clear();
        // The model is emptied before the list is rebuilt, so the view never reads rows that are
        // being replaced.
        m_model->clear();
        updateActions();
        bool begun = false;
        m_list.refresh(AppConfig.MSTSDir, trainsetDisplayNames(), [this, &begun](int done, int total) {
            // The bar begins at the first callback, when the total is known; progressEnd in the
            // guard runs even if no callback came.
            if (!begun) {
                m_status->progressBegin(total);
                begun = true;
            }
            m_status->progressSet(done);
        });
    }
    resetRows();
    // request may return null while the index is being built; the ready connection in the
    // constructor then does the counting.
    countUsage(UsageBuild::instance().request(AppConfig.MSTSDir));
}

QString TfrmTrainset::folderOf(const TTrainsetData &row) const
{
    // The trainset folder under the MSTS directory, joined with the row's folder name.
    return joinPath(trainsetFolderOf(AppConfig.MSTSDir), row.Name);
}

void TfrmTrainset::countUsage(const std::shared_ptr<const TUsageIndex> &index)
{
    // A cancelled index gives no counts, so the activities cells stay blank.
    if (!index || index->cancelled())
        return; // null: counted when the build is ready
    // Every folder, hidden ones included, is counted, so switching show all needs no recount.
    // Counts come back keyed by these pointers.
    QList<std::pair<const TTrainsetData *, QString>> rows;
    for (const auto &item : m_list.all())
        rows.append({item.get(), folderOf(*item)});
    // Captured so that counts finishing after a refresh are discarded instead of being applied to
    // pointers of a list that is gone.
    const int generation = m_listGeneration;
    const auto counted = [this, generation](const QHash<const TTrainsetData *, int> &counts) {
        if (generation != m_listGeneration)
            return;
        m_usage = counts;
        m_model->refreshRows();
    };
    UsageBuild::countUsers<const TTrainsetData *>(this, index, rows, true, counted);
}

void TfrmTrainset::actUsersExecute()
{
    const QList<int> rows = selectedRows();
    if (rows.size() == 1)
        showActivitiesUsing(this, m_status, folderOf(*m_list.shown().at(rows.first())), true,
                            m_checkActivity);
}

void TfrmTrainset::actShowAllExecute()
{
    // Emptied before the shown list changes, so the view holds no rows of the old one.
    m_model->clear();
    m_list.setShowAll(actShowAll->isChecked());
    resetRows();
}

bool TfrmTrainset::listEmpty() const
{
    return m_list.all().empty();
}

bool TfrmTrainset::sortList(int column)
{
    // The activities column sorts by count through sortByFigure, with unknown counts entering as
    // -1; every other column goes to the list's own sort.
    if (column == tcActivities)
        return m_list.sortByFigure([this](const TTrainsetData &d) { return activityCount(&d); });
    return m_list.sortBy(column);
}

void TfrmTrainset::actCopyExecute()
{
    QGuiApplication::clipboard()->setText(m_list.copyText());
}

void TfrmTrainset::actOpenDirExecute()
{
    // The focused row; after "select all" in a fresh list, the first selected.
    int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    // When there is no current row, or it is not selected, the first selected row is used; when
    // nothing is selected, the current row, if any, is kept.
    if (row < 0 || !m_grid->selectionModel()->isRowSelected(row, {})) {
        const QList<int> rows = selectedRows();
        row = rows.isEmpty() ? row : rows.first();
    }
    // The row must be inside the shown list, and -1 means there is nothing to open.
    if (row < 0 || row >= m_list.shown().size())
        return;
    const QString dir = joinPath(trainsetFolderOf(AppConfig.MSTSDir), m_list.shown().at(row)->Name);
    // The folder must still exist on disk; otherwise a warning is shown and nothing is opened.
    if (lookupPath(dir).kind != PathKind::Folder) {
        prompter()->message(PromptIcon::Warning, sDirNotExists);
        return;
    }
    shell()->openPath(dir);
}

void TfrmTrainset::actDelExecute()
{
    QStringList names;
    // Folder names of the selected rows, top-down.
    for (int row : selectedRows())
        names << m_list.shown().at(row)->Name;
    if (names.isEmpty())
        return;
    // The question names the activities that use them; without the index
    // (the user stopped its walk) nothing is deleted.
    const std::shared_ptr<const TUsageIndex> usage = UsageBuild::instance().await(AppConfig.MSTSDir, m_status);
    if (!usage || usage->cancelled())
        return;
    TTrainsetDeleteResult result;
    {
        const WaitCursor wait;
        result = DeleteTrainsets(AppConfig.MSTSDir, names, AppConfig.delToRec, usage.get());
    }
    // Rebuilt in any case, so that the list shows what is left.
    if (result.asked) {
        // Invalidated first, so that the refresh requests an index that reflects the deletion.
        UsageBuild::instance().invalidate();
        actRefrExecute();
    }
}

std::optional<TTrainsetBackupChoice> TfrmTrainset::askWithDialog(const TTrainsetData &row,
                                                                 bool multiple)
{
    TfrmArchAsk dlg(this);
    // The dialog starts with the folder's MapText as its comment.
    dlg.setComment(row.MapText);
    // The apply-to-all choice is offered only when more than one folder is being backed up.
    dlg.setApplyToAllVisible(multiple);
    // Cancelling gives nullopt; a choice carries the folder, the comment and the apply-to-all
    // flag.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return TTrainsetBackupChoice{dlg.folder(), dlg.comment(), dlg.applyToAll()};
}

void TfrmTrainset::actBackupExecute()
{
    if (m_backingUp || m_refreshing)
        return;
    // The folders selected now: the list may be rebuilt while a dialog is
    // open, the backup goes on over these.
    QList<TTrainsetData> rows;
    // Copies by value, so a refresh that replaces the list leaves these rows valid.
    for (int row : selectedRows())
        rows << *m_list.shown().at(row);
    if (rows.isEmpty())
        return;

    m_backingUp = true;
    // Cleared because an earlier close may have set it.
    m_closing = false;
    // Reset so that each backup starts by asking again.
    chkToAll = false;
    const WaitCursor wait;
    m_status->setText(1, QString());
    updateActions();
    // One step per folder: with 4 folders the bar runs 0..4, and afterEach steps it once for each.
    m_status->progressBegin(int(rows.size()));
    m_status->setText(0, statusText());
    // Restores the flag, the actions and the status on every exit, including a return from
    // BackupTrainsets with an exception.
    const auto finish = qScopeGuard([this] {
        m_status->progressEnd();
        m_backingUp = false;
        updateActions();
        m_status->setText(0, statusText());
    });

    const TArchiver archiver = findArchiver();
    const auto ask = [this](const TTrainsetData &row, bool multiple) {
        // The wait cursor is paused while the dialog is open. A choice is stored in the public
        // fields, so the last one stays readable afterwards.
        const WaitCursor::Pause question;
        std::optional<TTrainsetBackupChoice> choice = askBackup(row, multiple);
        if (choice) {
            BackupDir = choice->dir;
            comment = choice->comment;
            chkToAll = choice->applyToAll;
        }
        return choice;
    };
    // index is the folder's position in rows; it is matched by Name because row positions in the
    // grid may have moved since the selection was taken.
    const auto afterEach = [this, &rows](int index) {
        // Deselect the folder where it is now shown (the list may have been
        // rebuilt meanwhile).
        for (int r = 0; r < m_list.shown().size(); ++r) {
            if (m_list.shown().at(r)->Name == rows.at(index).Name)
                m_grid->selectionModel()->select(
                    m_model->index(r, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
        m_status->progressStep();
    };
    // Polled by BackupTrainsets; closing the window or ending the program stops the remaining
    // folders.
    const auto stop = [this] { return m_closing || ApplicationTerminating(); };
    const TTrainsetBackupReport report =
        BackupTrainsets(archiver, AppConfig.MSTSDir, rows, ask, AppConfig, afterEach, {}, stop);
    QStringList made;
    // Only successful outcomes are listed, with native separators. A dropped SFX on any of them
    // puts the note in the second panel.
    for (const TBackupOutcome &o : report.outcomes) {
        if (o.status != TBackupOutcome::Ok)
            continue;
        made << QDir::toNativeSeparators(o.archive);
        if (o.sfxDropped)
            m_status->setText(1, sArchNoSfx);
    }
    // Announced only when at least one archive was made.
    if (!made.isEmpty())
        m_status->announce(fmt(sArchMade, made.join(QStringLiteral(", "))));
}
