// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/report/frmrep.h"

#include "core/i18n/messages.h"
#include "core/platform/prompter.h"
#include "core/platform/shell.h"
#include "operations/checks/filechecks.h"
#include "ui/common/namedaction.h"
#include "ui/common/headerclicks.h"
#include "ui/common/listgrid.h"
#include "ui/common/retranslator.h"
#include "ui/common/sortindicator.h"
#include "ui/common/textview.h"
#include "ui/common/uiicons.h"
#include "ui/common/waitcursor.h"
#include "ui/common/windowtexts.h"
#include "ui/managers/report/repmodel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString Form = QStringLiteral("TfrmRep");
constexpr int DesignedWidth = 662;
constexpr int DesignedHeight = 442;
} // namespace

TfrmRep::TfrmRep(QWidget *parent) : QDialog(parent)
{
    // The object name is the Form key that translateWindow() uses to look up the window's texts,
    // as the action object names are.
    setObjectName(Form);
    setMinimumSize(300, 200);
    resize(DesignedWidth, DesignedHeight);
    setSizeGripEnabled(true);

    // A fixed-width face keeps column-aligned report lines aligned, and the text is forced to
    // black whatever the theme.
    mmRep = newTextView(this, QStringLiteral("mmRep"), 8, {QStringLiteral("Courier New")});
    QPalette black = mmRep->palette();
    black.setColor(QPalette::Text, Qt::black);
    mmRep->setPalette(black);

    m_model = new TRepModel(this);
    lvRep = new QTableView(this);
    lvRep->setObjectName(QStringLiteral("lvRep"));
    lvRep->setModel(m_model);
    setUpGrid(lvRep, {}, {.oneLine = true});
    // Long paths give up their middle, so that the result stays in sight.
    lvRep->setTextElideMode(Qt::ElideMiddle);
    lvRep->setContextMenuPolicy(Qt::CustomContextMenu);
    // Selection stays visible when the list loses the focus.
    QPalette keep = lvRep->palette();
    keep.setColor(QPalette::Inactive, QPalette::Highlight, keep.color(QPalette::Active, QPalette::Highlight));
    keep.setColor(QPalette::Inactive, QPalette::HighlightedText,
                  keep.color(QPalette::Active, QPalette::HighlightedText));
    lvRep->setPalette(keep);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mmRep, 1);
    layout->addWidget(lvRep, 1);

    actOpenFile = newAction(this, "actOpenFile", uiicons::OpenFile);
    actCopy = newAction(this, "actCopy", uiicons::CopyList);
    // The window shortcut context, together with addAction(this), lets F4 toggle the filter from
    // any control in the window, not only while the menu is open.
    actInvalid = newAction(this, "actInvalid", uiicons::Absent, QKeySequence(Qt::Key_F4));
    actInvalid->setCheckable(true);
    actInvalid->setIcon(QIcon()); // the menu shows its check mark instead
    actInvalid->setShortcutContext(Qt::WindowShortcut);
    addAction(actInvalid);
    actResave = newAction(this, "actResave", uiicons::Save);
    // The context menu shows "Dbl Click" beside the open command.
    miOpenFile = new QAction(actOpenFile->icon(), QString(), this);
    miOpenFile->setObjectName(QStringLiteral("miOpenFile"));

    pmRep = new QMenu(this);
    pmRep->setObjectName(QStringLiteral("pmRep"));
    pmRep->addAction(miOpenFile);
    pmRep->addSeparator();
    pmRep->addAction(actCopy);
    pmRep->addAction(actInvalid);
    // The separator is kept so that setMode() can hide it together with actResave outside the
    // encoding mode.
    sepResave = pmRep->addSeparator();
    pmRep->addAction(actResave);

    for (const auto &[action, run] : {std::pair{actOpenFile, &TfrmRep::actOpenFileExecute},
                                      {actCopy, &TfrmRep::actCopyExecute},
                                      {actInvalid, &TfrmRep::actInvalidExecute},
                                      {actResave, &TfrmRep::actResaveExecute}})
        connect(action, &QAction::triggered, this, run);
    // The menu entry only forwards to actOpenFile, so opening has one handler and one enabled
    // state; it exists to carry the longer text set in retranslate().
    connect(miOpenFile, &QAction::triggered, actOpenFile, &QAction::trigger);
    connect(lvRep, &QWidget::customContextMenuRequested, this, &TfrmRep::showContextMenu);
    connect(lvRep, &QAbstractItemView::doubleClicked, this, [this] {
        // The enabled state is refreshed first so that it reflects the selection the double click
        // has just made; with more or fewer than one selected row nothing opens.
        updateActions();
        if (actOpenFile->isEnabled())
            actOpenFileExecute();
    });
    onHeaderLeftClick(lvRep, [this](int column) { headerClicked(column); });
    connect(lvRep->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmRep::updateActions);
    // New data, the filter and a sort all reset the model, so this keeps the commands in step with
    // what is shown.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TfrmRep::updateActions);

    // Starting in text mode sets the visibility of both views and the title before the caller
    // picks another mode.
    setMode(rmText);
    Retranslator::translate(this, [this] { retranslate(); });

    // Centred on the screen, as designed.
    if (const QScreen *screen = (parent ? parent->screen() : QApplication::primaryScreen()))
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmRep::setMode(TRepMode mode)
{
    Mode = mode;
    mmRep->setVisible(mode == rmText);
    lvRep->setVisible(mode != rmText);
    sepResave->setVisible(mode == rmEncoding);
    actResave->setVisible(mode == rmEncoding);
    updateActions();
    updateTitle();
}

void TfrmRep::setRows(TSyntaxCheckList rows)
{
    m_model->setListData(std::move(rows));
    lvRep->resizeColumnsToContents();
    // Sized to the content, yet leaving the longest result whole when the
    // window allows, and at least a third of it to the results (the list is
    // not laid out before the window shows).
    const auto *view = static_cast<const QAbstractItemView *>(lvRep);
    // The space the result column needs is its widest text, plus both frame edges and a vertical
    // scroll bar. With a window 662 wide and results needing 300, most is max(220, 362) = 362, so
    // a file column of 500 is cut to 362; with results needing 500, most is max(220, 162) = 220.
    const int results = view->sizeHintForColumn(TRepModel::colResult) + 2 * lvRep->frameWidth()
                        + lvRep->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int most = std::max(width() / 3, width() - results);
    if (lvRep->columnWidth(TRepModel::colFile) > most)
        lvRep->setColumnWidth(TRepModel::colFile, most);
    updateTitle();
}

void TfrmRep::setCheckName(const QString &name)
{
    m_checkName = name;
    updateTitle();
}

void TfrmRep::updateTitle()
{
    const QString caption =
        windowtexts::text("TfrmRep.TfrmRep.caption", QStringLiteral("Report"));
    if (Mode == rmText || m_checkName.isEmpty()) {
        setWindowTitle(caption);
        return;
    }
    const TSyntaxCheckList &rows = m_model->listData();
    // Failures are counted over all rows, not only the shown ones, so the filter does not change
    // the title.
    const auto failed = std::count_if(rows.begin(), rows.end(),
                                      [](const TSyntaxCheckData &r) { return !r.IsOK; });
    setWindowTitle(fmt(sRepCheckTitle, caption, m_checkName, int(failed), int(rows.size())));
}

void TfrmRep::appendLine(const QString &line)
{
    mmRep->appendPlainText(line);
    // Appending follows the end; a report is read from its title.
    mmRep->moveCursor(QTextCursor::Start);
}

QString TfrmRep::copyText() const
{
    QString text;
    // Only shown rows are copied, in shown order, so the filter and the current sort apply to the
    // clipboard text.
    for (int i = 0; i < m_model->shownCount(); ++i) {
        const TSyntaxCheckData &row = m_model->shown(i);
        text += QDir::toNativeSeparators(row.FileName) + QStringLiteral(" \u2014 ") + row.Result +
                QStringLiteral("\r\n");
    }
    return text;
}

void TfrmRep::updateActions()
{
    const bool anyShown = m_model->shownCount() > 0;
    // Opening needs exactly one selected row; copy and re-save need at least one shown row,
    // whatever is selected.
    actOpenFile->setEnabled(lvRep->selectionModel()->selectedRows().size() == 1);
    miOpenFile->setEnabled(actOpenFile->isEnabled());
    actCopy->setEnabled(anyShown);
    actResave->setEnabled(anyShown);
}

void TfrmRep::actOpenFileExecute()
{
    const QModelIndexList rows = lvRep->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return;
    // The view's row number indexes the shown rows, and shown() maps it back to the record in
    // ListData.
    shell()->openPath(m_model->shown(rows.first().row()).FileName);
}

void TfrmRep::actCopyExecute()
{
    QApplication::clipboard()->setText(copyText());
}

void TfrmRep::actInvalidExecute()
{
    m_model->setOnlyInvalid(actInvalid->isChecked());
}

void TfrmRep::actResaveExecute()
{
    TResaveOutcome outcome;
    {
        // The wait cursor is scoped to the re-save alone, so the messages below appear with the
        // normal cursor.
        const WaitCursor wait;
        // Only the shown rows are offered, so with the filter on only failing files are re-saved.
        outcome = ResaveFailingRows(m_model->shownRows(), m_roots);
    }
    if (!outcome.refused.isEmpty()) {
        QStringList shown;
        for (const QString &file : outcome.refused)
            shown.append(QDir::toNativeSeparators(file));
        prompter()->message(PromptIcon::Warning, fmt(sResaveOutside, shown.join(u'\n')));
    }
    if (!outcome.failedFile.isEmpty())
        prompter()->message(PromptIcon::Error, outcome.errorText);
    if (outcome.resaved.isEmpty())
        return;
    // The re-saved files are checked again, so the report tells the truth.
    const QSet<QString> resaved(outcome.resaved.cbegin(), outcome.resaved.cend());
    // All rows are rechecked in their current order, not only the shown ones; a row whose fresh
    // check yields nothing keeps its old record.
    TSyntaxCheckList rows = m_model->listData();
    for (TSyntaxCheckData &row : rows) {
        if (!resaved.contains(row.FileName))
            continue;
        if (std::optional<TSyntaxCheckData> fresh = CheckFileEncoding(row.FileName))
            row = std::move(*fresh);
    }
    // Resetting the list rebuilds the shown rows under the current filter, so a file that now
    // passes disappears while only failures are shown.
    m_model->setListData(std::move(rows));
    updateTitle();
    // The success note appears only when nothing was refused and no file failed.
    if (outcome.refused.isEmpty() && outcome.failedFile.isEmpty())
        prompter()->message(PromptIcon::Information, fmt(sResaveDone, int(outcome.resaved.size())));
}

void TfrmRep::headerClicked(int column)
{
    if (m_model->listData().isEmpty() || !SortOrder.has(column))
        return;
    // flip() turns the column's direction and returns it, which drives both the header glyph and
    // the model's sort.
    const bool ascending = SortOrder.flip(column);
    showSortIndicator(lvRep->horizontalHeader(), column, ascending);
    const WaitCursor wait;
    m_model->sortBy(column, ascending);
}

void TfrmRep::showContextMenu(const QPoint &pos)
{
    // The memo has no row commands, so text mode shows no menu.
    if (Mode == rmText)
        return;
    updateActions();
    pmRep->popup(lvRep->viewport()->mapToGlobal(pos));
}

void TfrmRep::retranslate()
{
    windowtexts::translateWindow(this, Form);
    updateTitle();
    m_model->retranslate();
    // The tab puts "Dbl Click" in the menu's shortcut column, beside the translated command text.
    miOpenFile->setText(actOpenFile->text() + u'\t' +
                        windowtexts::text("TfrmMain.DblClick.text", QStringLiteral("Dbl Click")));
}
