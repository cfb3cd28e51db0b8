// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tables/tablewindow.h"

#include "activity/timetables/tablecells.h"
#include "core/config/appconfigurator.h"
#include "core/config/dialogfolders.h"
#include "core/i18n/datetimefmt.h"
#include "core/i18n/messages.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/prompter.h"
#include "render/tableprinter.h"
#include "ui/common/listgrid.h"
#include "ui/common/namedaction.h"
#include "ui/common/retranslator.h"
#include "ui/common/waitcursor.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"
#include "ui/tables/tablemodel.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The designed client size of both windows.
const QSize DesignedSize(855, 294);
} // namespace

// The model's cell function calls the virtual cells(), so it works only once the derived window
// exists; the model therefore holds no rows until setColumns() and later resetRows() fill it.
TableWindow::TableWindow(const QString &form, const QString &section, const QSize &minimum,
                         uiicons::Id rowIcon, QWidget *parent)
    : QDialog(parent), m_form(form)
{
    setObjectName(form);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    // A dialog has no menu bar of its own; this one goes into the layout with setMenuBar() below,
    // above the grid.
    auto *bar = new QMenuBar(this);
    QMenu *mnuFile = addNamedMenu(bar, "mnuFile", "File");
    actExport = mnuFile->addAction(uiicons::icon(uiicons::Save), QStringLiteral("Export"));
    actExport->setObjectName(QStringLiteral("actExport"));
    actExport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    actPrint = mnuFile->addAction(uiicons::icon(uiicons::Print), QStringLiteral("Print"));
    actPrint->setObjectName(QStringLiteral("actPrint"));
    actPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFile->addSeparator();
    actClose = mnuFile->addAction(uiicons::icon(uiicons::Exit), QStringLiteral("Close"));
    actClose->setObjectName(QStringLiteral("actClose"));
    actClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(actExport, &QAction::triggered, this, &TableWindow::actExportExecute);
    connect(actPrint, &QAction::triggered, this, &TableWindow::actPrintExecute);
    // Close rejects the dialog, which ends the caller's exec().
    connect(actClose, &QAction::triggered, this, &QDialog::reject);

    // Cells are asked of the window whenever the view needs them, not copied into the model; the
    // icon is built once here.
    m_model = new tables::TableModel([this](int row) { return cells(row); },
                                     uiicons::icon(rowIcon), this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setModel(m_model);
    // Single selection, and no stretching of the last column: setColumns() names the one column
    // that stretches, if any.
    setUpGrid(m_grid, {},
              {.selection = QAbstractItemView::SingleSelection, .oneLine = true, .stretchLast = false});
    // Interactive sections let the user drag column widths, and print() copies those widths into
    // the printout.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    layout->addWidget(m_grid);

    // The designed size is applied first and also handed to WindowPlace, together with the minimum
    // and the settings section.
    resize(DesignedSize);
    m_place = new WindowPlace(this, section, DesignedSize, minimum);
    // The titles come with setColumns(): the table's own functions cannot be
    // called while this base is being built.
    windowtexts::translateWindow(this, m_form);
    Retranslator::attach(this, [this] { retranslate(); });
}

TableWindow::~TableWindow()
{
    // The place is saved first, while the window and its grid still exist.
    m_place->save();
    // The table's functions are gone with the derived window: the grid,
    // hidden while the dialog goes, must not ask for cells any more.
    m_model->reset(0, QStringList());
}

void TableWindow::setColumns(const QList<int> &widths, const QList<int> &minimums, int stretch)
{
    QHeaderView *h = m_grid->horizontalHeader();
    // Rows stay at 0; only the titles are taken here, which works now because the derived
    // constructor is the caller.
    m_model->reset(0, titles());
    // The header knows one smallest width for all columns; the columns with
    // a larger one of their own are held there when the user narrows them.
    int smallest = widths.isEmpty() ? 10 : widths.first();
    // Example with the timetable's widths {125 … 10} and minimums {50, 50, 50, 50}: smallest is
    // 10, the header's floor. Column 0 opens at max(125, 50) = 125; if dragged to 30, the handler
    // below sets it back to 50. Columns past the minimums list get minimum 0 from value(), so only
    // the floor of 10 holds them.
    for (const int w : widths + minimums)
        smallest = qMin(smallest, w);
    h->setMinimumSectionSize(smallest);
    for (int c = 0; c < widths.size(); ++c)
        h->resizeSection(c, qMax(widths.at(c), minimums.value(c)));
    connect(h, &QHeaderView::sectionResized, this, [h, minimums](int c, int, int size) {
        if (size < minimums.value(c))
            h->resizeSection(c, minimums.value(c));
    });
    // With -1 every column stays Interactive.
    if (stretch >= 0)
        h->setSectionResizeMode(stretch, QHeaderView::Stretch);
}

void TableWindow::setMultiLineRows(bool on)
{
    m_grid->setWordWrap(on);
    QHeaderView *v = m_grid->verticalHeader();
    // Never lower than the grid's default row height.
    v->setMinimumSectionSize(v->defaultSectionSize());
    // Without wrapping, the user may drag row heights again.
    v->setSectionResizeMode(on ? QHeaderView::ResizeToContents : QHeaderView::Interactive);
}

void TableWindow::retranslate()
{
    windowtexts::translateWindow(this, m_form);
    m_model->setTitles(titles());
}

void TableWindow::resetRows()
{
    m_model->reset(rowCount(), titles());
}

void TableWindow::showEvent(QShowEvent *event)
{
    // The rows are counted at each show, after the caller has handed over the data with
    // SetTblData().
    resetRows();
    QDialog::showEvent(event);
}

void TableWindow::actExportExecute()
{
    // The export action's text, with its mnemonic '&' removed, serves as the dialog title; an
    // empty file name means the user cancelled.
    QString fileName = prompter()->chooseSaveFile(
        actExport->text().remove(u'&'), DialogFolders::start(DialogFolders::tables()),
        QStringLiteral("*.csv (*.csv)"));
    if (fileName.isEmpty())
        return;
    // The folder is remembered even if the write then fails.
    DialogFolders::remember(DialogFolders::tables(), fileName);
    // A name typed without an extension, such as "times", is written as "times.csv"; a name like
    // "times.txt" keeps its own extension.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".csv");
    writeCsv(fileName);
}

bool TableWindow::writeCsv(const QString &fileName)
{
    QString error;
    bool ok = false;
    {
        // The wait cursor lives only for the write, so it is gone before the message box appears.
        const WaitCursor wait;
        ok = writeTableCsv(fileName, csvText(), &error);
    }
    // Only a written file is reported as exported.
    if (ok)
        prompter()->message(PromptIcon::Information, sMapEdExportComplete);
    else
        prompter()->message(PromptIcon::Error, fileName + QStringLiteral(":\n") + error);
    return ok;
}

void TableWindow::actPrintExecute()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

// Column widths are taken from the grid as the user left them and scaled by kx and ky from screen
// to printer resolution. For example, a 600 dpi printer over a 96 dpi screen gives 6.25, so a
// 125-pixel column prints 781.25 units wide.
int TableWindow::print(QPrinter &printer)
{
    const QDateTime now = QDateTime::currentDateTime();
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(windowTitle());
    QPainter painter;
    // If the printer cannot be opened, the window title is shown as an error and no pages are
    // counted.
    if (!painter.begin(&printer)) {
        prompter()->message(PromptIcon::Error, windowTitle());
        return 0;
    }
    TablePrintJob job;
    // The activity name has its quotes stripped before it goes into the heading.
    job.heading = fmt(sTimeTblPrintCap, windowTitle(), StripQuotes(printActName()), printRouteName());
    job.printedAt = FormatDateTimeLong(now);
    job.titles = titles();
    for (int c = 0; c < m_model->columnCount(); ++c)
        job.columnWidths.append(m_grid->columnWidth(c));
    job.rowCount = rowCount();
    job.cells = [this](int row) { return cells(row); };
    job.rowGap = printRowGap();
    job.kx = double(printer.logicalDpiX()) / logicalDpiX();
    job.ky = double(printer.logicalDpiY()) / logicalDpiY();
    const int pages = paintTable(painter, printer, job);
    // end() and the printer's state are checked together, so a job that fails while pages are sent
    // also returns 0 and shows the error.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        prompter()->message(PromptIcon::Error, windowTitle());
        return 0;
    }
    return pages;
}
