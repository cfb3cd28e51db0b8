// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/frmconinfo.h"

#include "ui/common/dialogparts.h"
#include "ui/common/namedaction.h"
#include "ui/common/sharedcolors.h"
#include "ui/main/frmgraph.h"
#include "ui/common/rowcolors.h"
#include "ui/common/uiicons.h"
#include "ui/common/retranslator.h"
#include "ui/common/windowtexts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

// Shows one consist's statistics in a grouped two-column list, with four read-only legend lines
// beneath it. SetStat() copies the statistics, titles the window with the consist's name and calls
// fill(), which rebuilds the list from consistStatRows(). The copy command and the scheme window
// both work from that stored copy. Clicking the row marked ConsistStatSchemeMark, or triggering
// the graph action, opens the scheme window modally. On a language change retranslate() renames
// the title and headers, then fill() rebuilds the rows.
TfrmCONInfo::TfrmCONInfo(QWidget *parent) : QDialog(parent)
{
    windowtexts::setUpDialog(this, QStringLiteral("TfrmCONInfo"), QSize(460, 540));

    actCopy = newAction(this, "actCopy", uiicons::CopyList, QKeySequence(Qt::CTRL | Qt::Key_C));
    actGraph = newAction(this, "actGraph", uiicons::Scheme, QKeySequence(Qt::Key_F8));
    actClose = newAction(this, "actClose", uiicons::Exit, QKeySequence(Qt::ALT | Qt::Key_F4));
    // Adding the actions to the dialog itself makes their shortcuts work anywhere in the window,
    // not only in the list.
    addActions({actCopy, actGraph, actClose});
    connect(actCopy, &QAction::triggered, this, &TfrmCONInfo::actCopyExecute);
    connect(actGraph, &QAction::triggered, this, &TfrmCONInfo::actGraphExecute);
    connect(actClose, &QAction::triggered, this, &QDialog::accept);

    auto *menuBar = new QMenuBar(this);
    dialogparts::addCommandMenu(menuBar, "mnuConsist", "Consist", {actCopy, actGraph}, actClose);
    auto *toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addActions({actCopy, actGraph});

    lvwCon = dialogparts::newFactList(this, "lvwCon", 170);
    // The list's context menu shows its own actions: copy and graph.
    lvwCon->setContextMenuPolicy(Qt::ActionsContextMenu);
    lvwCon->addAction(actCopy);
    lvwCon->addAction(actGraph);
    connect(lvwCon, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // The mark stored in column 0's UserRole picks out the scheme row; a click on any other
        // row does nothing.
        if (item && item->data(0, Qt::UserRole).toInt() == ConsistStatSchemeMark)
            actGraphExecute();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(toolBar);
    layout->addWidget(lvwCon, 1);
    // Four read-only, frameless lines for the legend, named edt1 to edt4.
    for (int i = 0; i < 4; ++i) {
        edt[i] = new QLineEdit(this);
        edt[i]->setObjectName(QStringLiteral("edt%1").arg(i + 1));
        edt[i]->setReadOnly(true);
        edt[i]->setFrame(false);
        layout->addWidget(edt[i]);
    }
    retranslate();
    // retranslate() runs first, then fill() rebuilds the rows from the stored statistics.
    Retranslator::attach(this, [this] { retranslate(); fill(); });
}

void TfrmCONInfo::SetStat(const TConsistStat &Data)
{
    m_stat = Data;
    windowtexts::setTitleFor(this, objectName(), m_stat.Name);
    fill();
}

void TfrmCONInfo::fill()
{
    // The whole list is rebuilt each time, and a group header is only created once a row of that
    // group arrives.
    lvwCon->clear();
    QTreeWidgetItem *groups[4] = {nullptr, nullptr, nullptr, nullptr};
    const QColor schemeColor = QColor::fromRgb(clConsistRow);
    for (const TConsistStatRow &row : consistStatRows(m_stat)) {
        // Out-of-range group numbers are clamped: a negative group joins group 0, one above 3
        // joins group 3.
        const int g = qBound(0, row.group, 3);
        if (!groups[g])
            groups[g] = addGroupRow(lvwCon, consistStatGroupCaption(g));
        auto *item = new QTreeWidgetItem(groups[g], {row.caption, row.value});
        item->setData(0, Qt::UserRole, row.mark);
        // The scheme row gets its own colour in both cells, and every other row gets the cream
        // colour.
        const QColor back = row.mark == ConsistStatSchemeMark ? schemeColor : QColor::fromRgb(clCreamRow);
        item->setBackground(0, back);
        item->setBackground(1, back);
        if (row.mark == ConsistStatSchemeMark)
            item->setToolTip(1, actGraph->text());
    }
    lvwCon->expandAll();
    lvwCon->resizeColumnToContents(0);
    // Fits the caption column to its text plus 8 pixels, but never narrower than 150.
    lvwCon->setColumnWidth(0, qMax(lvwCon->columnWidth(0) + 8, 150));
    const QStringList legend = consistSchemeLegendLines();
    // Legend lines beyond four are dropped, and boxes without a line are cleared.
    for (int i = 0; i < 4; ++i)
        edt[i]->setText(i < legend.size() ? legend.at(i) : QString());
}

void TfrmCONInfo::actCopyExecute()
{
    // The copied text comes from the stored statistics, not from the visible rows.
    QApplication::clipboard()->setText(consistStatCopyText(m_stat));
}

void TfrmCONInfo::actGraphExecute()
{
    // The scheme window gets this consist's car data and is shown modally over this window.
    TfrmGraph dlg(m_stat.WagonData, this);
    dlg.exec();
}

void TfrmCONInfo::retranslate()
{
    windowtexts::translateWindow(this);
    windowtexts::setTitleFor(this, objectName(), m_stat.Name);
    lvwCon->setHeaderLabels({windowtexts::text("TfrmCONInfo.lvwCon.col0"),
                             windowtexts::text("TfrmCONInfo.lvwCon.col1")});
}
