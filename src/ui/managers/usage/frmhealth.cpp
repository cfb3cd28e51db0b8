// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/usage/frmhealth.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/platform/comparers.h"
#include "ui/common/dialogparts.h"
#include "ui/common/headerclicks.h"
#include "ui/common/listgrid.h"
#include "ui/common/namedaction.h"
#include "ui/common/prefixsearchview.h"
#include "ui/common/retranslator.h"
#include "ui/common/rowcolors.h"
#include "ui/common/sortindicator.h"
#include "ui/common/statusarea.h"
#include "ui/common/titledtablemodel.h"
#include "ui/common/usagebuild.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Object name of the window and the prefix of its translated texts and column titles.
const QString Form = QStringLiteral("TfrmHealth");

QString activityName(const TActivityCheckResult &r)
{
    // Only the file name goes into the cell; the full path appears in the tooltip and in the
    // copied text.
    return QFileInfo(r.activity).fileName();
}

QString cellText(const TActivityCheckResult &r, int column, int row)
{
    // The number column is the row position plus one. Files is blank when there is a read error,
    // and Missing is blank when nothing is missing, so 2 missing files show "2".
    switch (column) {
    case TfrmHealth::hcNumber: return QString::number(row + 1);
    case TfrmHealth::hcActivity: return activityName(r);
    case TfrmHealth::hcRoute: return r.route;
    case TfrmHealth::hcFiles: return r.error.isEmpty() ? QString::number(r.total) : QString();
    case TfrmHealth::hcMissing: return r.missing.isEmpty() ? QString() : QString::number(r.missing.size());
    case TfrmHealth::hcError: return r.error;
    default: return QString();
    }
}

int compareRows(const TActivityCheckResult &a, const TActivityCheckResult &b, int column)
{
    // Returns a negative, zero or positive value; the number column and unknown columns compare
    // equal, so they never reorder rows.
    switch (column) {
    case TfrmHealth::hcActivity: return compareText(activityName(a), activityName(b));
    case TfrmHealth::hcRoute: return compareText(a.route, b.route);
    case TfrmHealth::hcFiles: return compareNumbers(a.total, b.total);
    case TfrmHealth::hcMissing: return compareNumbers(a.missing.size(), b.missing.size());
    case TfrmHealth::hcError: return compareText(a.error, b.error);
    default: return 0;
    }
}

} // namespace

// The shown rows, read where they are.
class TfrmHealth::Model : public TitledTableModel
{
public:
    // Holds references to the window's two lists. m_rows is how many rows the view has been told
    // of, and it lags m_shown until reset or grown.
    Model(const QList<TActivityCheckResult> &all, const QList<int> &shown, QObject *parent)
        : TitledTableModel(parent), m_all(all), m_shown(shown)
    {
    }
    void reset()
    {
        beginResetModel();
        m_rows = int(m_shown.size());
        endResetModel();
    }
    // The shown list grew at its end.
    void grown()
    {
        // Only appends are reported: with m_rows 10 and 14 shown, rows 10..13 are inserted. This
        // requires that m_shown changed only at its end since the last reset.
        if (m_shown.size() == m_rows)
            return;
        beginInsertRows({}, m_rows, int(m_shown.size()) - 1);
        m_rows = int(m_shown.size());
        endInsertRows();
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rows the view has not yet been told of are not read.
        if (!index.isValid() || index.row() >= m_rows)
            return {};
        // A view row maps through m_shown to its index in m_all.
        const TActivityCheckResult &r = m_all.at(m_shown.at(index.row()));
        switch (role) {
        case Qt::DisplayRole:
            return cellText(r, index.column(), index.row());
        case Qt::DecorationRole:
            if (index.column() == hcActivity)
                return uiicons::icon(r.failed() ? uiicons::Absent : uiicons::Present);
            return {};
        case Qt::ToolTipRole:
            if (index.column() == hcActivity)
                return QDir::toNativeSeparators(r.activity);
            if (index.column() == hcMissing && !r.missing.isEmpty()) {
                QStringList files;
                for (const TActivityCheckResult::Missing &m : r.missing)
                    files << QDir::toNativeSeparators(m.file);
                return files.join(u'\n');
            }
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() == hcNumber || index.column() == hcFiles || index.column() == hcMissing)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // Failed activities get the problem brush.
            return managerRowBrush(index.row(), r.failed());
        default:
            return {};
        }
    }

private:
    const QList<TActivityCheckResult> &m_all;
    const QList<int> &m_shown;
    int m_rows = 0;
};

TfrmHealth::TfrmHealth(std::function<void(const QString &)> checkActivity, QWidget *parent)
    : QDialog(parent), m_checkActivity(std::move(checkActivity))
{
    setObjectName(Form);
    // Adds a maximize button.
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    actRefr = newAction(this, "actRefr", uiicons::Refresh, QKeySequence(Qt::Key_F5));
    actCheck = newAction(this, "actCheck", uiicons::CheckActivity, QKeySequence(Qt::Key_Return));
    // Both Return and the keypad's Enter check the activity.
    actCheck->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    actCopy = newAction(this, "actCopy", uiicons::CopyList, QKeySequence(Qt::CTRL | Qt::Key_C));
    actProblems = newAction(this, "actProblems", uiicons::Legend, QKeySequence(Qt::Key_F4));
    actProblems->setCheckable(true);
    actClose = newAction(this, "actClose", uiicons::Exit, QKeySequence(Qt::ALT | Qt::Key_F4));
    addActions({actRefr, actCheck, actCopy, actProblems, actClose});
    connect(actRefr, &QAction::triggered, this, &TfrmHealth::actRefrExecute);
    connect(actCheck, &QAction::triggered, this, &TfrmHealth::actCheckExecute);
    connect(actCopy, &QAction::triggered, this, &TfrmHealth::actCopyExecute);
    connect(actProblems, &QAction::triggered, this, &TfrmHealth::actProblemsExecute);
    // Closing goes through closeEvent, which may cancel the build and saves the placement.
    connect(actClose, &QAction::triggered, this, &QWidget::close);

    auto *bar = new QMenuBar(this);
    dialogparts::addCommandMenu(bar, "mnuList", "List", {actRefr, actCheck, actCopy, actProblems},
                                actClose);
    auto *toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->addActions({actRefr, actCheck});
    toolBar->addSeparator();
    toolBar->addActions({actCopy, actProblems});

    m_grid = new PrefixSearchView(hcActivity, this);
    m_grid->setObjectName(QStringLiteral("lstHealth"));
    m_model = new Model(m_all, m_shown, this);
    m_grid->setModel(m_model);
    setUpGrid(m_grid, {actCheck, actCopy, actProblems});
    // A left click on a header sorts by that column.
    onHeaderLeftClick(m_grid, [this](int column) { sortBy(column); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { actCheckExecute(); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateActions(); });

    StatusArea::Options options;
    options.cancelLink = true;
    options.stretch[0] = 1;
    m_status = new StatusArea(this, options);
    m_status->setRestingText([this] { return statusText(); });
    // The link cancels the shared usage build, not just this window's view of it.
    connect(m_status->cancelLink(), &QLabel::linkActivated, this,
            [] { UsageBuild::instance().cancel(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(toolBar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_status);

    UsageBuild &build = UsageBuild::instance();
    // Only while this window fills: the bar follows the build, and newly walked activities are
    // added as they appear.
    connect(&build, &UsageBuild::progressed, this, [this](int done, int total) {
        if (!m_filling)
            return;
        // Straight into the bar: the sink's calls let events run, and this
        // already runs in the event loop.
        QProgressBar *bar = m_status->progressBar();
        bar->setRange(0, total);
        bar->setValue(done);
        takeWalked();
    });
    // A build starting while this window fills discards what it showed, since the walk begins
    // again.
    connect(&build, &UsageBuild::started, this, [this] {
        if (!m_filling)
            return;
        m_all.clear();
        m_shown.clear();
        m_model->reset();
    });
    connect(&build, &UsageBuild::ready, this,
            [this](const std::shared_ptr<const TUsageIndex> &index) { ready(index); });

    m_place = new WindowPlace(this, IniSections::healthWindow(), QSize(860, 520), QSize(480, 260));
    Retranslator::translate(this, [this] { retranslate(); });
    // Six widths for the six columns; ColumnCount must not exceed the list, or at() goes out of
    // range.
    for (int c = 0; c < ColumnCount; ++c)
        m_grid->setColumnWidth(c, QList<int>{40, 220, 160, 70, 70, 260}.at(c));
    updateActions();
}

TfrmHealth::~TfrmHealth() = default;

void TfrmHealth::retranslate()
{
    windowtexts::translateWindow(this, Form);
    m_model->translateTitles(Form + QStringLiteral(".lstHealth.col"),
                             {"No.", "Activity", "Route", "Files", "Missing", "Read error"});
    m_status->setCancelText(
        windowtexts::text("TfrmMain.lblCancel.text", QStringLiteral("Stop the operation")));
    // While filling, the first panel belongs to the progress, so it is not overwritten.
    if (!m_filling)
        m_status->setText(0, statusText());
}

QString TfrmHealth::statusText() const
{
    // Problems are counted over all activities, not just the shown ones: 50 activities with 3
    // failed gives the format (50, 3).
    const int problems = int(std::count_if(m_all.cbegin(), m_all.cend(),
                                           [](const TActivityCheckResult &r) { return r.failed(); }));
    return fmt(sHealthCount, int(m_all.size()), problems);
}

QList<const TActivityCheckResult *> TfrmHealth::shownActivities() const
{
    QList<const TActivityCheckResult *> rows;
    // rowCount is m_rows, so only the rows the view knows are returned.
    for (int i = 0; i < m_model->rowCount(); ++i)
        rows << &m_all.at(m_shown.at(i));
    return rows;
}

void TfrmHealth::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Fills on the first show, or whenever the list is empty and no fill runs; the call is queued
    // so the window paints first.
    if (m_all.isEmpty() && !m_filling)
        QMetaObject::invokeMethod(this, &TfrmHealth::fill, Qt::QueuedConnection);
}

void TfrmHealth::closeEvent(QCloseEvent *event)
{
    // A build only this window waits for is not worth finishing.
    if (m_filling)
        UsageBuild::instance().cancel();
    // Saves the window placement before the dialog closes.
    m_place->save();
    QDialog::closeEvent(event);
}

void TfrmHealth::actRefrExecute()
{
    if (m_filling)
        return;
    // Invalidating makes the next request start a new build instead of returning the stored index.
    UsageBuild::instance().invalidate();
    fill();
}

void TfrmHealth::fill()
{
    if (m_filling)
        return;
    m_all.clear();
    m_shown.clear();
    m_model->reset();
    m_grid->horizontalHeader()->setSortIndicatorShown(false);
    m_sort.reset();
    // A finished index is shown at once; a null one means the build runs and the signals carry it
    // here.
    std::shared_ptr<const TUsageIndex> index = UsageBuild::instance().request(AppConfig.MSTSDir);
    if (index) {
        ready(index);
        return;
    }
    m_filling = true;
    m_status->cancelableBegin();
    // The range 0..0 shows a busy bar until the first progress gives a total.
    m_status->progressBar()->setRange(0, 0);
    m_status->progressBar()->show();
    updateActions();
}

void TfrmHealth::takeWalked()
{
    // Asks only for results beyond those already held, so each one is appended once and filtered
    // as it arrives.
    const QList<TActivityCheckResult> walked = UsageBuild::instance().walkedFrom(int(m_all.size()));
    for (const TActivityCheckResult &r : walked) {
        m_all.append(r);
        if (passes(r))
            m_shown.append(int(m_all.size()) - 1);
    }
    m_model->grown();
    m_status->setText(2, statusText());
}

void TfrmHealth::ready(const std::shared_ptr<const TUsageIndex> &index)
{
    if (!m_filling && !m_all.isEmpty())
        return; // another window's build: this one shows what it has
    m_filling = false;
    // The index's full list replaces the partial one gathered by takeWalked.
    m_all = index->activities();
    m_status->progressEnd();
    m_status->cancelableEnd();
    m_status->setText(2, QString());
    rebuildShown();
    m_status->setText(0, statusText());
    updateActions();
}

bool TfrmHealth::passes(const TActivityCheckResult &r) const
{
    // With problems-only checked, only failed activities pass.
    return !actProblems->isChecked() || r.failed();
}

void TfrmHealth::rebuildShown()
{
    m_shown.clear();
    for (int i = 0; i < m_all.size(); ++i)
        if (passes(m_all.at(i)))
            m_shown.append(i);
    const int column = m_sort.column();
    // A sort column above 0 reorders the rows; stable_sort keeps walk order among equal rows.
    if (column > 0) {
        const bool asc = m_sort.ascending(column);
        std::stable_sort(m_shown.begin(), m_shown.end(), [&](int a, int b) {
            const int c = compareRows(m_all.at(a), m_all.at(b), column);
            return asc ? c < 0 : c > 0;
        });
    }
    m_model->reset();
}

void TfrmHealth::sortBy(int column)
{
    // The number column, columns m_sort does not track and an empty list are not sorted.
    if (column <= hcNumber || !m_sort.has(column) || m_all.isEmpty())
        return;
    // Flips the column's direction, shows it in the header, then rebuilds the rows in that order.
    showSortIndicator(m_grid->horizontalHeader(), column, m_sort.flip(column));
    rebuildShown();
}

void TfrmHealth::actProblemsExecute()
{
    rebuildShown();
}

void TfrmHealth::updateActions()
{
    // Check needs exactly one selected row; Refresh is off while a fill runs.
    const bool one = m_grid->selectionModel()->selectedRows().size() == 1;
    actCheck->setEnabled(one);
    actRefr->setEnabled(!m_filling);
}

void TfrmHealth::actCheckExecute()
{
    const QModelIndex current = m_grid->currentIndex();
    // Uses the current index, which must be inside the shown rows and have a handler to call.
    if (!current.isValid() || current.row() >= m_shown.size() || !m_checkActivity)
        return;
    m_checkActivity(m_all.at(m_shown.at(current.row())).activity);
}

QString TfrmHealth::copyText() const
{
    QStringList cells;
    // A header row, then one tab-separated line per shown row, each ended by CRLF.
    for (int c = 0; c < ColumnCount; ++c)
        cells << m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QString text = cells.join(u'\t') + QStringLiteral("\r\n");
    for (int row = 0; row < m_model->rowCount(); ++row) {
        cells.clear();
        const TActivityCheckResult &r = m_all.at(m_shown.at(row));
        for (int c = 0; c < ColumnCount; ++c)
            cells << (c == hcActivity ? QDir::toNativeSeparators(r.activity)
                                      : cellText(r, c, row).simplified());
        text += cells.join(u'\t') + QStringLiteral("\r\n");
    }
    return text;
}

void TfrmHealth::actCopyExecute()
{
    QGuiApplication::clipboard()->setText(copyText());
}
