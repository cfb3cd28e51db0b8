// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/installer/frmundo.h"

#include "core/i18n/datetimefmt.h"
#include "core/i18n/messages.h"
#include "core/platform/prompter.h"
#include "ui/common/retranslator.h"
#include "ui/common/waitcursor.h"
#include "ui/common/windowtexts.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The name the window's texts are looked up under; the column titles use the keys
// TfrmUndo.lvwInstalls.col0 to col5.
const QString Form = QStringLiteral("TfrmUndo");
// Date, package, route, replaced count, created count and state, as fill() sets them;
// retranslate() asks for one title per column.
constexpr int ColumnCount = 6;

// An Interrupted record, or any value the switch does not list, falls through to the interrupted
// text.
QString stateText(JournalState state)
{
    switch (state) {
    case JournalState::Complete: return sJournalStateComplete;
    case JournalState::Undone: return sJournalStateUndone;
    case JournalState::Interrupted: break;
    }
    return sJournalStateInterrupted;
}

} // namespace

TfrmUndo::TfrmUndo(const QString &journalFolder, QWidget *parent)
    : QDialog(parent), m_journalFolder(journalFolder)
{
    windowtexts::setUpDialog(this, Form, QSize(720, 360));
    lvwInstalls = new QTreeWidget(this);
    lvwInstalls->setObjectName(QStringLiteral("lvwInstalls"));
    lvwInstalls->setRootIsDecorated(false);
    lvwInstalls->setColumnCount(ColumnCount);
    lvwInstalls->header()->setStretchLastSection(false);
    lvwInstalls->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    btnUndo = new QPushButton(this);
    btnUndo->setObjectName(QStringLiteral("btnUndo"));
    btnClose = new QPushButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUndo);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvwInstalls);
    layout->addLayout(buttons);

    // With no current item, indexOfTopLevelItem gives -1 and undoRow returns false at once.
    connect(btnUndo, &QPushButton::clicked, this,
            [this] { undoRow(lvwInstalls->indexOfTopLevelItem(lvwInstalls->currentItem())); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Keeps the Undo button in step with the record that is now current.
    connect(lvwInstalls, &QTreeWidget::currentItemChanged, this, &TfrmUndo::updateButtons);
    // retranslate() ends with fill(), so each retranslation also rereads the journal and rebuilds
    // the rows.
    Retranslator::translate(this, [this] { retranslate(); });
}

void TfrmUndo::retranslate()
{
    windowtexts::translateWindow(this, Form);
    QStringList titles;
    for (int c = 0; c < ColumnCount; ++c)
        titles << windowtexts::text(Form + QStringLiteral(".lvwInstalls.col") + QString::number(c));
    lvwInstalls->setHeaderLabels(titles);
    fill();
}

void TfrmUndo::fill()
{
    // The row that was current before the rebuild, or 0 when none was, so the same position can be
    // selected again afterwards.
    const int current = std::max(lvwInstalls->indexOfTopLevelItem(lvwInstalls->currentItem()), 0);
    // The journal is reread each time, so a state changed by an undo shows up.
    m_records = installjournal::history(m_journalFolder);
    lvwInstalls->clear();
    for (const TInstallRecord &r : std::as_const(m_records)) {
        auto *item = new QTreeWidgetItem(lvwInstalls);
        item->setText(0, FormatDateTimeShort(r.time.toLocalTime()));
        item->setText(1, QFileInfo(r.package).fileName());
        item->setToolTip(1, QDir::toNativeSeparators(r.package));
        item->setText(2, r.route);
        item->setToolTip(2, QDir::toNativeSeparators(r.working));
        item->setText(3, QString::number(r.replacedCount()));
        item->setText(4, QString::number(r.createdCount()));
        item->setText(5, stateText(r.state));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The old row is clamped to the last record: with row 4 current and only 3 records left, row 2
    // becomes current.
    if (!m_records.isEmpty())
        lvwInstalls->setCurrentItem(lvwInstalls->topLevelItem(std::min(current, int(m_records.size()) - 1)));
    // Called directly so the button state is also right when the list is empty and no item was
    // made current.
    updateButtons();
}

void TfrmUndo::updateButtons()
{
    const int row = lvwInstalls->indexOfTopLevelItem(lvwInstalls->currentItem());
    // Complete and Interrupted records can be undone; Undone ones and no selection cannot.
    btnUndo->setEnabled(row >= 0 && m_records.at(row).state != JournalState::Undone);
}

bool TfrmUndo::undoRow(int row)
{
    // Guards against out-of-range rows from outside callers and against the -1 given when nothing
    // is selected.
    if (row < 0 || row >= m_records.size())
        return false;
    TInstallRecord &record = m_records[row];
    if (record.state == JournalState::Undone) {
        prompter()->message(PromptIcon::Information, sUndoAlready);
        return false;
    }
    // The first question names the package and how many files would be replaced and created; a No
    // ends here without changes.
    if (!prompter()->askYesNo(fmt(sUndoAsk, QDir::toNativeSeparators(record.package),
                                  record.replacedCount(), record.createdCount())))
        return false;
    // The second question comes only when files changed since the install; Yes restores the old
    // versions over them, and No or no question keeps them.
    const QStringList changed = changedSinceInstall(record);
    QStringList shown;
    for (const QString &f : changed)
        shown << QDir::toNativeSeparators(f);
    const bool restoreChanged =
        !changed.isEmpty() && prompter()->askYesNo(fmt(sUndoChanged, shown.join(u'\n')));
    TUndoResult result;
    {
        // The wait cursor lasts only while undoInstall runs, so it is gone before the result
        // message appears.
        WaitCursor wait;
        result = undoInstall(record, restoreChanged);
    }
    // The summary counts restored, removed, kept and failed files, followed by one line per failed
    // file with its error text.
    QString text = fmt(sUndoResult, result.count(TUndoFile::Restored),
                       result.count(TUndoFile::Removed), result.count(TUndoFile::KeptChanged),
                       result.count(TUndoFile::Failed));
    for (const TUndoFile &f : std::as_const(result.files)) {
        if (f.action == TUndoFile::Failed)
            text += u'\n' + QDir::toNativeSeparators(f.file) + QStringLiteral(": ") + f.errorText;
    }
    prompter()->message(result.ok() ? PromptIcon::Information : PromptIcon::Warning, text);
    // Refilling shows the new state and, through updateButtons, disables Undo for a record that is
    // now undone.
    fill();
    return true;
}
