// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/listgrid.h"

#include "core/config/appconfigurator.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {

// The settings section that restoreWidths() reads and saveWidths() writes. It is a function-local
// static, so it is built once, on the first call.
const QString &columnsSection()
{
    static const QString s = QStringLiteral("columns");
    return s;
}

// The column rule of setUpGrid(), owned by the grid's header.
class GridColumns : public QObject
{
public:
    // The helper is a child of the header, so it is deleted with the header. It filters two
    // things: the grid, to catch its first Show, and the header's viewport, to catch the press and
    // release that bracket a drag.
    GridColumns(QAbstractItemView *grid, QHeaderView *header, bool fitContents)
        : QObject(header), m_grid(grid), m_header(header), m_fitContents(fitContents)
    {
        QHeaderView *h = header;
        grid->installEventFilter(this);
        h->viewport()->installEventFilter(this);
        // fitTitles() and restoreWidths() also resize sections and fire this signal, so a resize
        // counts as the user's only between a press and a release on the header.
        connect(h, &QHeaderView::sectionResized, this, [this] {
            if (m_dragging)
                m_userResized = true;
        });
        // A double click on a section handle sizes that column to its content. This counts as the
        // user's choice and is saved straight away.
        connect(h, &QHeaderView::sectionHandleDoubleClicked, this, [this] {
            m_userResized = true;
            saveWidths();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QHeaderView *h = m_header;
        // Only the first Show does anything: hiding and showing the grid again neither restores
        // nor refits.
        if (watched == m_grid && event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            // After the window has set its own widths and filled the grid.
            QTimer::singleShot(0, this, [this] { firstShown(); });
        } else if (watched == h->viewport()) {
            // Once m_userResized is set, by a drag or by restored widths, every later release on
            // the header saves all the widths again, including a plain click to sort.
            if (event->type() == QEvent::MouseButtonPress) {
                m_dragging = true;
            } else if (event->type() == QEvent::MouseButtonRelease) {
                m_dragging = false;
                if (m_userResized)
                    saveWidths();
            }
        }
        // Events are never consumed; the grid and header still handle every press and release.
        return QObject::eventFilter(watched, event);
    }

private:
    // The settings key, for example window "frmA" with grid "lvB" gives "frmA.lvB". Both object
    // names are read each time the key is used.
    QString key() const
    {
        return m_grid->window()->objectName() + u'.' + m_grid->objectName();
    }

    // Only the model present at the first Show is watched. Stored widths are restored before
    // fitting, so that restored widths turn fitting off.
    void firstShown()
    {
        if (QAbstractItemModel *model = m_grid->model()) {
            // Titles change with the language and with the model's columns.
            connect(model, &QAbstractItemModel::headerDataChanged, this, &GridColumns::fitLater);
            connect(model, &QAbstractItemModel::modelReset, this, &GridColumns::fitLater);
            connect(model, &QAbstractItemModel::columnsInserted, this, &GridColumns::fitLater);
            // Rows change the content width, so they matter only when columns widen to their
            // content.
            if (m_fitContents)
                connect(model, &QAbstractItemModel::rowsInserted, this, &GridColumns::fitLater);
        }
        restoreWidths();
        fitTitles();
    }

    // Folds a burst of model signals, such as many rowsInserted, into one fitTitles() run on the
    // next pass of the event loop.
    void fitLater()
    {
        if (!m_fitPending) {
            m_fitPending = true;
            QTimer::singleShot(0, this, [this] {
                m_fitPending = false;
                fitTitles();
            });
        }
    }

    void fitTitles()
    {
        // Once the user has set widths, or stored ones were restored, titles and content no longer
        // resize anything.
        if (m_userResized)
            return;
        QHeaderView *h = m_header;
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c) || h->sectionResizeMode(c) != QHeaderView::Interactive)
                continue;
            // The header's size hint is the width the section's title needs.
            int wanted = h->sectionSizeHint(c);
            // The stretched last column takes what is left: its content may scroll.
            const bool stretched = h->stretchLastSection() && c == h->count() - 1;
            if (m_fitContents && !stretched) {
                const auto *view = static_cast<const QAbstractItemView *>(m_grid);
                // Content counts up to half the viewport. For example, with a viewport of 800,
                // content of 600 and a title of 120, the column wants max(120, min(600, 400)) =
                // 400.
                wanted = std::max(wanted, std::min(view->sizeHintForColumn(c),
                                                   m_grid->viewport()->width() / 2));
            }
            // Columns only ever widen here. A wider width set by the window is kept.
            if (h->sectionSize(c) < wanted)
                h->resizeSection(c, wanted);
        }
    }

    void restoreWidths()
    {
        QHeaderView *h = m_header;
        // The stored value is a comma-separated list in logical section order, for example
        // "40,120,0,300".
        const QStringList stored =
            AppConfig.Ini().readString(columnsSection(), key()).split(u',', Qt::SkipEmptyParts);
        // A list whose count differs from the header's, for example after a column was added, is
        // ignored as a whole.
        if (stored.isEmpty() || stored.size() != h->count())
            return;
        QList<int> widths;
        for (const QString &w : stored) {
            bool ok = false;
            const int width = w.trimmed().toInt(&ok);
            if (!ok || width < 0 || width > 10000)
                return; // a hand-edited value: the window's own widths stand
            widths.append(width);
        }
        const bool stretchLast = h->stretchLastSection();
        for (int c = 0; c < widths.size(); ++c)
            if (!(stretchLast && c == h->count() - 1) && widths.at(c) > 0)
                h->resizeSection(c, widths.at(c));
        // Blocks fitTitles(), so the restored widths are not widened afterwards.
        m_userResized = true;
    }

    void saveWidths()
    {
        QHeaderView *h = m_header;
        QStringList widths;
        for (int c = 0; c < h->count(); ++c)
            widths.append(QString::number(h->isSectionHidden(c) ? 0 : h->sectionSize(c)));
        AppConfig.Ini().writeString(columnsSection(), key(), widths.join(u','));
    }

    QAbstractItemView *m_grid;
    QHeaderView *m_header;
    bool m_fitContents;
    // Set by the first Show and never cleared.
    bool m_shown = false;
    bool m_dragging = false;
    // Never cleared once set, so fitting stays off for the life of the grid.
    bool m_userResized = false;
    bool m_fitPending = false;
};

} // namespace

void setUpGrid(QTableView *grid, const QList<QAction *> &menu, const GridOptions &options)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(options.selection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(options.gridLines);
    if (options.oneLine) {
        grid->setWordWrap(false);
        grid->horizontalHeader()->setHighlightSections(false);
    }
    grid->verticalHeader()->hide();
    // Rows are one text line high plus 6 pixels, for example a 16-pixel font gives 22-pixel rows.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(options.stretchLast);
    if (!menu.isEmpty()) {
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        grid->addActions(menu);
    }
    // Owned by the header, so nothing is kept here. Object names and model should be in place
    // before the grid is first shown.
    new GridColumns(grid, grid->horizontalHeader(), options.fitContents);
}

void keepColumnsFitting(QTreeView *tree)
{
    // Only titles are fitted; tree content never widens its columns.
    new GridColumns(tree, tree->header(), false);
}
