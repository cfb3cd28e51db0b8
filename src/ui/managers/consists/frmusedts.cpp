// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/consists/frmusedts.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/texttables.h"
#include "core/platform/comparers.h"
#include "core/platform/pathresolver.h"
#include "ui/common/headerclicks.h"
#include "ui/common/listgrid.h"
#include "ui/common/prefixsearchview.h"
#include "ui/common/retranslator.h"
#include "ui/common/rowcolors.h"
#include "ui/common/sortindicator.h"
#include "ui/common/titledtablemodel.h"
#include "ui/common/uiicons.h"
#include "ui/common/windowglue.h"
#include "ui/common/windowplace.h"
#include "ui/common/windowtexts.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {
// Object name of the window and the prefix of its text keys, for example
// "TfrmUsedTS.lstUsedTS.col" for the column titles.
const QString Form = QStringLiteral("TfrmUsedTS");
} // namespace

// The rows over the window's list (no copies); whether each file exists is
// looked up once per fill.
class TfrmUsedTS::Model : public TitledTableModel
{
public:
    // Keeps a reference to the window's item list, so that list must outlive the model; the model
    // is a child of the window.
    Model(const TUsedTSList &items, QObject *parent) : TitledTableModel(parent), m_items(items) {}

    void reset()
    {
        beginResetModel();
        // One existence flag per item, checked on disk at each reset, so a file added or removed
        // later shows only after the next fill, sort or language change.
        m_exists.clear();
        for (const TUsedTSData &d : m_items)
            m_exists.append(lookupPath(d.FileName).kind == PathKind::File);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override
    {
        // The row count follows the flags from the last reset, not the live list, so changes to
        // the items appear only after reset.
        return parent.isValid() ? 0 : int(m_exists.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Also covers rows the view asks for after the items were changed but before the next
        // reset.
        if (!index.isValid() || index.row() >= m_exists.size())
            return {};
        const TUsedTSData &d = m_items.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
            case 0: return d.DisplayName;
            case 1: return d.DisplayDir;
            // The columns are, in order, file, folder, and kind; every column past 1 shows the
            // element type's name.
            default: return elementTypeName(d.ElType);
            }
        case Qt::DecorationRole:
            if (index.column() == 0)
                return uiicons::icon(m_exists[index.row()] ? uiicons::Present : uiicons::Absent);
            return {};
        case Qt::BackgroundRole:
            // A file missing on disk gets the broken-row brush.
            return managerRowBrush(index.row(), !m_exists[index.row()]);
        default:
            return {};
        }
    }

private:
    const TUsedTSList &m_items;
    QList<bool> m_exists;
};

TfrmUsedTS::TfrmUsedTS(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(Form);
    m_grid = new PrefixSearchView(0, this);
    m_grid->setObjectName(QStringLiteral("lstUsedTS"));
    m_model = new Model(m_items, this);
    m_grid->setModel(m_model);
    setUpGrid(m_grid, {}, {.selection = QAbstractItemView::SingleSelection, .fitContents = true});
    m_grid->setColumnWidth(0, 170);
    m_grid->setColumnWidth(1, 130);
    // A header click sorts through sortBy, which ignores an empty list.
    onHeaderLeftClick(m_grid, [this](int column) { sortBy(column); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_place = new WindowPlace(this, IniSections::usedTSWindow(), QSize(380, 420), QSize(220, 160));
    Retranslator::translate(this, [this] { retranslate(); });
}

TfrmUsedTS::~TfrmUsedTS() = default;

void TfrmUsedTS::retranslate()
{
    windowtexts::translateWindow(this, Form);
    windowtexts::setTitleFor(this, Form, m_consist);
    m_model->translateTitles(Form + QStringLiteral(".lstUsedTS.col"), {"File", "Folder", "Kind"});
    // Resetting rebuilds the rows so the kind names take the new language; it also checks again
    // whether each file exists.
    m_model->reset(); // the kind names follow the language
}

void TfrmUsedTS::setSource(QWidget *source, QAction *toggle)
{
    m_source = source;
    m_toggle = toggle;
}

void TfrmUsedTS::showConsist(const QString &consist, const QString &mstsDir)
{
    m_items.clear();
    // The title shows only the file-name part of the consist's path.
    m_consist = QFileInfo(consist).fileName();
    windowtexts::setTitleFor(this, Form, m_consist);
    if (!consist.isEmpty())
        UsedRollingStockOfConsist(consist, m_items, mstsDir);
    resetRows();
}

void TfrmUsedTS::resetRows()
{
    m_model->reset();
    // New rows are in their read order, so any sort indicator left from before is hidden.
    m_grid->horizontalHeader()->setSortIndicatorShown(false);
}

void TfrmUsedTS::sortBy(int column)
{
    if (m_items.isEmpty() || !m_sort.has(column))
        return;
    // flip gives the new direction for the column, and this decides the order of the sort.
    const bool asc = m_sort.flip(column);
    TQuickSort::Sort(m_items, TQuickSort::SortComparerUsedTS, column, asc);
    m_model->reset();
    showSortIndicator(m_grid->horizontalHeader(), column, asc);
}

void TfrmUsedTS::closeEvent(QCloseEvent *event)
{
    // Closing empties the rows and unchecks the source's action, so the action reads "hidden".
    m_items.clear();
    resetRows();
    if (m_toggle)
        m_toggle->setChecked(false);
    m_place->save();
    QDialog::closeEvent(event);
}

void TfrmUsedTS::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // After each move or resize the window snaps to its source's sides; the source may be null.
    windowglue::glueWindow(this, m_source);
}

void TfrmUsedTS::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    windowglue::glueWindow(this, m_source);
}
