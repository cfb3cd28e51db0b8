// actCopyTrain of the main window: the options window, then the required-
// rolling-stock list of the open activity on the clipboard.

#include "ui/main/frmmain.h"

#include "activity/walk/actwalker.h"
#include "core/db/vndatabase.h"
#include "core/platform/prompter.h"
#include "operations/stocklist/stocklistbuilder.h"
#include "ui/managers/stocklist/frmpsask.h"

#include <QApplication>
#include <QClipboard>

#include <memory>

void TfrmMain::actCopyTrainExecute()
{
    if (!m_db || !Walker)
        return;
    std::unique_ptr<TfrmPSAsk> ask;
    try {
        ask = std::make_unique<TfrmPSAsk>(*m_db, this);
    } catch (const EDBError &e) {
        prompter()->message(PromptIcon::Error, e.message());
        return;
    }
    if (ask->exec() != QDialog::Accepted)
        return;
    const TStockListOptions options = ask->options();
    const TDBColumnList columns = ask->columns();
    ask.reset(); // writes its place and options now

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TStockListResult result = BuildStockList(*m_db, Walker->StructPlain(), columns, options);
    // Also after a failure: what was built so far is worth having.
    QApplication::clipboard()->setText(result.text);
    QApplication::restoreOverrideCursor();
    if (result.failed)
        prompter()->message(PromptIcon::Error, result.error);
}
