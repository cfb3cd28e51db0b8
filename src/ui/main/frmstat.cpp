// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/frmstat.h"

#include "activity/walk/actstat.h"
#include "ui/common/dialogparts.h"
#include "ui/common/rowcolors.h"
#include "ui/common/uiicons.h"
#include "ui/common/retranslator.h"
#include "ui/common/windowtexts.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

// Builds the record list above the read-only notes in a vertical splitter, with Copy and OK in a
// button row below; the window's texts come from retranslate(), which is handed to Retranslator.
TfrmStat::TfrmStat(QWidget *parent) : QDialog(parent)
{
    windowtexts::setUpDialog(this, QStringLiteral("TfrmStat"), QSize(500, 620));

    lvwStat = dialogparts::newFactList(this, "lvwStat", 160);

    txtAdd = new QPlainTextEdit(this);
    txtAdd->setObjectName(QStringLiteral("txtAdd"));
    txtAdd->setReadOnly(true);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(lvwStat);
    splitter->addWidget(txtAdd);
    // Factors 3 and 1 give the list three quarters of any extra height, while setSizes sets the
    // first split at 400 and 150 pixels.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({400, 150});

    cmdCopy = dialogparts::newButton(this, "cmdCopy", QStringLiteral("Copy"), uiicons::CopyList);
    cmdOK = dialogparts::newOkButton(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(dialogparts::buttonRow({cmdCopy}, {cmdOK}));

    connect(cmdCopy, &QPushButton::clicked, this, &TfrmStat::cmdCopyClick);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    Retranslator::translate(this, [this] { retranslate(); });
}

void TfrmStat::SetStatSource(const TActStat *stat)
{
    m_stat = stat;
}

void TfrmStat::FormShow()
{
    // Both parts are emptied first, so a repeated show or a missing record never leaves rows of an
    // earlier record.
    lvwStat->clear();
    txtAdd->clear();
    if (!m_stat)
        return;
    // Slot 0 holds the group row for rows of group 0 and slot 1 the one for every other group
    // value; each group row is made only when its first row arrives, so rows of groups 0, 2, 1
    // give two group rows, with 2 and 1 both under the second.
    QTreeWidgetItem *groups[2] = {nullptr, nullptr};
    for (const TActStatRow &row : actStatRows(*m_stat)) {
        const int g = row.group == 0 ? 0 : 1;
        if (!groups[g])
            groups[g] = addGroupRow(lvwStat, QString()); // captioned by retranslate()
        auto *item = new QTreeWidgetItem(groups[g], {row.caption, row.value});
        if (g == 1 && row.value.isEmpty()) {
            // Heading rows of the additional group take the whole row.
            QFont italic = item->font(0);
            italic.setItalic(true);
            item->setFont(0, italic);
            item->setFirstColumnSpanned(true);
        }
    }
    // Captions the group rows just made with empty text, and the column headers.
    retranslate();
    lvwStat->expandAll();
    // Captions are not cut: the parameter column is at least as wide as they are.
    lvwStat->resizeColumnToContents(0);
    // Adds 8 pixels to the measured width but never goes below 160: a measured 120 gives 160, a
    // measured 200 gives 208.
    lvwStat->setColumnWidth(0, qMax(lvwStat->columnWidth(0) + 8, 160));
    txtAdd->setPlainText(actStatNotesText(*m_stat));
}

void TfrmStat::cmdCopyClick()
{
    // With no record set, Copy does nothing.
    if (m_stat)
        QApplication::clipboard()->setText(actStatCopyText(*m_stat));
}

void TfrmStat::showEvent(QShowEvent *event)
{
    // The list is rebuilt on every show, so the record is read again each time the window opens.
    FormShow();
    QDialog::showEvent(event);
}

void TfrmStat::retranslate()
{
    windowtexts::translateWindow(this);
    lvwStat->setHeaderLabels({windowtexts::text("TfrmStat.lvwStat.col0"),
                              windowtexts::text("TfrmStat.lvwStat.col1")});
    // Group rows are captioned by position: the first top-level row takes the group0 text and
    // every later one the group1 text.
    for (int g = 0; g < lvwStat->topLevelItemCount(); ++g) {
        lvwStat->topLevelItem(g)->setText(
            0, windowtexts::text(g == 0 ? "TfrmStat.lvwStat.group0" : "TfrmStat.lvwStat.group1"));
    }
}
