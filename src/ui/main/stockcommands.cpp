// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/stockcommands.h"

#include "activity/walk/actwalker.h"
#include "core/config/appconfigurator.h"
#include "core/db/vndatabase.h"
#include "core/i18n/messages.h"
#include "core/msts/onlinelookup.h"
#include "core/platform/prompter.h"
#include "core/platform/shell.h"
#include "operations/stocklist/stocklistbuilder.h"
#include "ui/common/namedaction.h"
#include "ui/common/statusarea.h"
#include "ui/common/waitcursor.h"
#include "ui/main/activityview.h"
#include "ui/main/filelistmodel.h"
#include "ui/main/frmmain.h"
#include "ui/managers/stocklist/frmpsask.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace {

// The element types that enable the online lookup: sound, cab, engine and wagon.
bool isRollingStockOrSound(TElementType t)
{
    return t == etSound || t == etCab || t == etEng || t == etWag;
}

} // namespace

TStockCommands::TStockCommands(TfrmMain &window) : TMainCommands(window)
{
    // Made with the command set as parent, so the menu tables find them by object name among the
    // window's children.
    actCopyTrain = newAction(this, "actCopyTrain", uiicons::CopyList, QKeySequence(Qt::CTRL | Qt::Key_C));
    actKvist = newAction(this, "actKvist", uiicons::OnlineLookup, QKeySequence(Qt::ALT | Qt::Key_Z));
    connect(actCopyTrain, &QAction::triggered, this, &TStockCommands::actCopyTrainExecute);
    connect(actKvist, &QAction::triggered, this, &TStockCommands::actKvistExecute);
}

void TStockCommands::updateActions()
{
    const TActivityView *view = m_window.pgcMain;
    bool kvist = false;
    // Stops at the first selected row whose element qualifies; rows without an element are
    // skipped.
    for (const QModelIndex &i : view->VSTList->selectionModel()->selectedRows()) {
        const TElementInfo *el = view->listModel()->elementAt(i.row());
        if (el && isRollingStockOrSound(el->ElType)) {
            kvist = true;
            break;
        }
    }
    actKvist->setEnabled(kvist);
    // The list needs an open activity and a non-empty plain structure from the walker.
    actCopyTrain->setEnabled(m_window.activityOpen() && !m_window.walker()->StructPlain().isEmpty());
}

void TStockCommands::actKvistExecute()
{
    const TActivityView *view = m_window.pgcMain;
    QModelIndexList rows = view->VSTList->selectionModel()->selectedRows();
    // Sorted by row, so the pages open in list order, not in the order the rows were selected.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &i : std::as_const(rows)) {
        const TElementInfo *el = view->listModel()->elementAt(i.row());
        // Without a browser one message says so, not one per row.
        if (el && !shell()->openUrl(onlineLookupAddress(AppConfig.onlineDBLink, el->FileName)))
            return;
    }
}

void TStockCommands::actCopyTrainExecute()
{
    TVNDatabase *db = m_window.database();
    // Without a database the command does nothing.
    if (!db)
        return;
    std::unique_ptr<TfrmPSAsk> ask;
    try {
        // Building the options window can throw EDBError; its message is shown and the command
        // ends.
        ask = std::make_unique<TfrmPSAsk>(*db, &m_window);
    } catch (const EDBError &e) {
        prompter()->message(PromptIcon::Error, e.message());
        return;
    }
    if (ask->exec() != QDialog::Accepted)
        return;
    // Options and columns are copied out before the window is destroyed on the next line.
    const TStockListOptions options = ask->options();
    const TDBColumnList columns = ask->columns();
    ask.reset(); // writes its place and options now

    TStockListResult result;
    {
        // The wait cursor covers building the list and the clipboard write, and is gone before any
        // message appears.
        const WaitCursor wait;
        result = BuildStockList(*db, m_window.walker()->StructPlain(), columns, options);
        // Also after a failure: what was built so far is worth having.
        QApplication::clipboard()->setText(result.text);
    }
    // A failure shows its error in a message; success only announces in the status area.
    if (result.failed)
        prompter()->message(PromptIcon::Error, result.error);
    else
        m_window.statusArea()->announce(sStockListCopied);
}
