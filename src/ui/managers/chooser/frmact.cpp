// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/chooser/frmact.h"

#include "core/config/appconfigurator.h"
#include "core/platform/comparers.h"
#include "core/i18n/messages.h"
#include "text/parseerrorcollector.h"
#include "ui/common/sharedcolors.h"
#include "ui/common/uiicons.h"
#include "ui/common/waitcursor.h"
#include "ui/common/windowtexts.h"
#include "ui/common/headerclicks.h"
#include "ui/common/listgrid.h"
#include "ui/common/retranslator.h"
#include "ui/common/sortindicator.h"
#include "ui/common/titledtablemodel.h"
#include "ui/common/windowglue.h"
#include "ui/common/windowplace.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Both the dialog's objectName and the window-text key prefix.
const QString Form = QStringLiteral("TfrmAct");
// Passed to WindowPlace as the size the window has before any place has been saved.
const QSize DesignedSize(560, 420);
// Each route item in the combo holds its activity count under this role; TRouteDelegate reads it
// to draw the number and the red line.
constexpr int RouteCountRole = Qt::UserRole + 1;

} // namespace

// The activity grid's model over the shown list (no copies).
class TActListModel : public ListTableModel<QList<const TActData *>>
{
public:
    using ListTableModel::ListTableModel;

protected:
    // Column 3's display text runs on a single line: "a\r\nb" becomes "a\r b" after the replace,
    // then "a b" once the '\r' is removed. Its tooltip shows the description unchanged.
    QVariant itemData(const TActData *const &a, const QModelIndex &index, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            switch (index.column()) {
            case 0: return a->FileName;
            case 1: return a->Route;
            case 2: return a->Activity;
            case 3: return role == Qt::DisplayRole ? QString(a->Descr).replace(u'\n', u' ').remove(u'\r')
                                                   : a->Descr;
            }
            return {};
        case Qt::DecorationRole:
            return index.column() == 0 ? QVariant(uiicons::icon(uiicons::Activity)) : QVariant();
        case Qt::BackgroundRole:
            // Even rows cream.
            return index.row() % 2 == 0 ? QVariant(QColor::fromRgb(clCreamRow)) : QVariant();
        default:
            return {};
        }
    }
};

namespace {

// Route box lines: the name at the left, the number of activities at the
// right; routes without activities on light red.
class TRouteDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // A missing count reads as 0, so such a line is also painted light red.
        const int count = index.data(RouteCountRole).toInt();
        QColor back = selected ? option.palette.color(QPalette::Highlight)
                               : (count > 0 ? option.palette.color(QPalette::Base)
                                            : QColor::fromRgb(clMissingRow));
        p->fillRect(option.rect, back);
        p->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                           : option.palette.color(QPalette::Text));
        const QRect r = option.rect.adjusted(2, 0, -2, 0);
        const QString number = QString::number(count);
        // The count's width plus 8 pixels of gap is kept free on the right, and the name is elided
        // to what remains. For example, a count 14 pixels wide reserves 22.
        const int numberWidth = option.fontMetrics.horizontalAdvance(number) + 8;
        p->drawText(r.adjusted(0, 0, -numberWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight,
                                                  r.width() - numberWidth));
        p->drawText(r, Qt::AlignRight | Qt::AlignVCenter, number);
        // The dotted focus frame is drawn by hand, because this paint() replaces the style's own
        // drawing.
        if (selected && (option.state & QStyle::State_HasFocus)) {
            p->setPen(QPen(option.palette.color(QPalette::HighlightedText), 1, Qt::DotLine));
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }
};

} // namespace

// mainWindow may be null: then the designed place is 100,100 and keepOnScreen() uses the primary
// screen.
TfrmAct::TfrmAct(QWidget *mainWindow) : QDialog(mainWindow), m_main(mainWindow)
{
    setObjectName(Form);
    // A non-modal tool window that can stay open beside the main window while that window is used.
    setWindowFlag(Qt::Tool, true);
    setModal(false);
    setSizeGripEnabled(true);

    auto *lblRoute = new QLabel(this);
    lblRoute->setObjectName(QStringLiteral("lblRoute"));
    cboRoute = new QComboBox(this);
    cboRoute->setObjectName(QStringLiteral("cboRoute"));
    cboRoute->setMaxVisibleItems(30);
    cboRoute->setItemDelegate(new TRouteDelegate(cboRoute));
    cboRoute->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboRoute->setMinimumContentsLength(20);
    lblRoute->setBuddy(cboRoute);
    chkAll = new QCheckBox(this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    auto *lblAct = new QLabel(this);
    lblAct->setObjectName(QStringLiteral("lblAct"));

    // The model reads m_shown directly, so every change to m_shown must be followed by
    // m_model->reset().
    m_model = new TActListModel(m_shown, this);
    grdAct = new QTableView(this);
    grdAct->setObjectName(QStringLiteral("grdAct"));
    grdAct->setModel(m_model);
    setUpGrid(grdAct, {},
              {.selection = QAbstractItemView::SingleSelection, .oneLine = true, .fitContents = true});
    grdAct->setColumnWidth(0, 150);
    grdAct->setColumnWidth(1, 90);
    grdAct->setColumnWidth(2, 160);
    lblAct->setBuddy(grdAct);

    lblCnt = new QLabel(this);
    lblCnt->setObjectName(QStringLiteral("lblCnt"));
    lblSkipped = new QLabel(this);
    lblSkipped->setObjectName(QStringLiteral("lblSkipped"));
    lblSkipped->setWordWrap(true);
    lblSkipped->hide();
    cmdRefr = new QPushButton(uiicons::icon(uiicons::Refresh), QString(), this);
    cmdRefr->setObjectName(QStringLiteral("cmdRefr"));
    actUpd = new QAction(this);
    actUpd->setObjectName(QStringLiteral("actUpd"));
    cmdChoose = new QPushButton(uiicons::icon(uiicons::CheckActivity), QString(), this);
    cmdChoose->setObjectName(QStringLiteral("cmdChoose"));
    // Enter chooses the current activity. The other buttons have autoDefault turned off, so
    // focusing them does not take Enter away.
    cmdChoose->setDefault(true);
    cmdChoose->setAutoDefault(true);
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdRefr->setAutoDefault(false);

    auto *top = new QGridLayout;
    top->addWidget(lblRoute, 0, 0);
    top->addWidget(cboRoute, 0, 1);
    top->addWidget(chkAll, 0, 2);
    top->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblCnt, 1);
    buttons->addWidget(cmdRefr);
    buttons->addWidget(cmdChoose);
    buttons->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblAct);
    layout->addWidget(grdAct, 1);
    layout->addWidget(lblSkipped);
    layout->addLayout(buttons);

    // A new route or a toggled "show all" rebuilds the shown list from m_list without rereading
    // the disk.
    connect(cboRoute, &QComboBox::currentIndexChanged, this, [this] { Refilter(); });
    connect(chkAll, &QCheckBox::toggled, this, [this] { Refilter(); });
    connect(cmdRefr, &QPushButton::clicked, this, [this] { ReadActivities(); });
    connect(cmdChoose, &QPushButton::clicked, this, &TfrmAct::actUpdExecute);
    connect(actUpd, &QAction::triggered, this, &TfrmAct::actUpdExecute);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    connect(grdAct, &QAbstractItemView::doubleClicked, this, &TfrmAct::actUpdExecute);
    onHeaderLeftClick(grdAct, [this](int column) { SortBy(column); });
    // A change of the current row changes whether Choose is allowed, so the count label and the
    // enabled state are refreshed with it.
    connect(grdAct->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { updateCount(); });

    // Place and "show all" from the settings.
    const QPoint designedPos(m_main ? m_main->frameGeometry().right() + 1 : 100,
                             m_main ? m_main->frameGeometry().top() : 100);
    m_place = new WindowPlace(this, IniSections::actWindow(), DesignedSize, QSize(360, 240),
                              designedPos);
    // Setting this fires toggled and so Refilter(), which at this point only shows the empty list.
    chkAll->setChecked(AppConfig.Ini().readBool(IniSections::actWindow(), QStringLiteral("showall"), false));

    Retranslator::translate(this, [this] { retranslate(); });
    updateCount();
}

// Writes the place a second time after hideEvent(), so it is saved even if the dialog is destroyed
// while still visible.
TfrmAct::~TfrmAct()
{
    writePlace();
}

void TfrmAct::writePlace()
{
    m_place->save();
    AppConfig.Ini().writeBool(IniSections::actWindow(), QStringLiteral("showall"), chkAll->isChecked());
}

// m_shown holds raw pointers into m_list. Clearing it and resetting the model before m_list is
// cleared keeps the grid from reading freed activities.
void TfrmAct::freeLists()
{
    m_passedOverCount = 0;
    m_passedOver.clear();
    showPassedOver();
    m_shown.clear();
    m_model->reset();
    m_list.clear();
}

void TfrmAct::setControlsEnabled(bool on)
{
    cboRoute->setEnabled(on);
    chkAll->setEnabled(on);
    grdAct->setEnabled(on);
    cmdRefr->setEnabled(on);
    cmdOK->setEnabled(on);
    cmdChoose->setEnabled(on && grdAct->currentIndex().isValid());
}

void TfrmAct::ReadActivities()
{
    // The scan lets events run, so m_busy and the disabled controls keep the user from choosing or
    // sorting a list that is half read.
    m_busy = true;
    setControlsEnabled(false);
    freeLists();
    {
        const WaitCursor wait;
        emit stateChanged();

        const QString previousRoute = cboRoute->currentText();
        // Rebuilding the combo would otherwise call Refilter() on each change; the blocker leaves
        // a single Refilter() for the end.
        const QSignalBlocker block(cboRoute);
        cboRoute->clear();
        // Progress goes to the main window's status bar, which lets events
        // run at each route.
        {
            // The collector gathers the parse errors reported while it exists, which are exactly
            // those of this scan.
            const ParseErrorCollector unreadable;
            m_list.scan(AppConfig.MSTSDir, TActivityList::Headers::Read);
            m_passedOverCount = int(unreadable.messages().size());
            m_passedOver = unreadable.joined();
        }
        for (const TActRoute &route : m_list.routes()) {
            cboRoute->addItem(route.Name);
            cboRoute->setItemData(cboRoute->count() - 1, route.Count, RouteCountRole);
        }
        const int keep = cboRoute->findText(previousRoute);
        // The route chosen before is kept by name; failing that the first route is chosen, or none
        // when no route was found.
        cboRoute->setCurrentIndex(keep >= 0 ? keep : (cboRoute->count() > 0 ? 0 : -1));
    }
    m_busy = false;
    setControlsEnabled(true);
    emit stateChanged();
    // A column of -1 means the user has not sorted yet, and the scan's own order is kept.
    if (m_sort.column() >= 0) {
        // The list keeps the order the user chose last.
        const int column = m_sort.column();
        TQuickSort::Sort(m_list.activities(), TQuickSort::SortComparerAct, column, m_sort.ascending(column));
    }
    Refilter();
    showPassedOver();
}

void TfrmAct::showPassedOver()
{
    // Said in the window, not in a box: the chooser reads at every opening.
    lblSkipped->setVisible(m_passedOverCount > 0);
    // The label is hidden first, so an empty result leaves no old text on screen.
    if (m_passedOverCount == 0)
        return;
    lblSkipped->setText(fmt(sActListSkippedCount, m_passedOverCount));
    lblSkipped->setToolTip(fmt(sActListSkipped, m_passedOver));
}

void TfrmAct::Refilter()
{
    m_shown.clear();
    const bool all = chkAll->isChecked();
    const QString route = cboRoute->currentText();
    // "Show all" takes every activity. Otherwise only those whose Route equals the combo's text
    // exactly are shown.
    for (const auto &a : m_list.activities()) {
        if (all || a->Route == route)
            m_shown.append(a.get());
    }
    // With one route shown the route column would repeat the same name, so it is shown only for
    // "show all". Its width comes back as 90 when hiding left it at 0.
    grdAct->setColumnHidden(1, !all);
    if (all && grdAct->columnWidth(1) == 0)
        grdAct->setColumnWidth(1, 90);
    m_model->reset();
    updateCount();
}

void TfrmAct::SortBy(int column)
{
    // An empty list has nothing to sort, and a column m_sort does not know is ignored.
    if (m_list.activities().empty() || !m_sort.has(column))
        return;
    const bool ascending = m_sort.flip(column);
    showSortIndicator(grdAct->horizontalHeader(), column, ascending);
    {
        const WaitCursor wait;
        // The full list m_list is sorted; Refilter() then rebuilds m_shown in the new order.
        TQuickSort::Sort(m_list.activities(), TQuickSort::SortComparerAct, column, ascending);
    }
    Refilter();
}

// A copy of the pointers: they stay valid only until the next freeLists(), which every reread and
// every real close calls.
QList<const TActData *> TfrmAct::shownActivities() const
{
    return m_shown;
}

int TfrmAct::routeActivityCount(int routeIndex) const
{
    const std::vector<TActRoute> &routes = m_list.routes();
    // Any index outside the routes counts as a route with no activities.
    return routeIndex >= 0 && routeIndex < int(routes.size()) ? routes[size_t(routeIndex)].Count : 0;
}

void TfrmAct::updateCount()
{
    lblCnt->setText(m_shown.isEmpty() ? sActivitiesNoAct : fmt(sActivitiesHaveAct, int(m_shown.size())));
    // Choosing needs a current row and no scan or choice in progress.
    const bool can = !m_busy && grdAct->currentIndex().isValid();
    actUpd->setEnabled(can);
    cmdChoose->setEnabled(can);
}

void TfrmAct::actUpdExecute()
{
    const QModelIndex current = grdAct->currentIndex();
    // The row check guards against a current index left over from a longer list.
    if (current.isValid() && current.row() < m_shown.size() && !m_busy) {
        // A copy: the lists may be reread while the main window works.
        const TActData chosen = *m_shown.at(current.row());
        m_lastChosen = chosen.FullFileName;
        m_busy = true;
        setControlsEnabled(false);
        emit stateChanged();
        // Lets the disabled controls repaint before activityChosen, whose handlers may run for a
        // long time.
        QApplication::processEvents();
        emit activityChosen(chosen);
        m_busy = false;
        setControlsEnabled(true);
        emit stateChanged();
        grdAct->setFocus();
    }
    // With closeAct set the chooser closes even when no activity was chosen.
    if (AppConfig.closeAct)
        close();
}

void TfrmAct::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    keepOnScreen();
    // Every showing rereads the routes, after the window is on screen.
    QMetaObject::invokeMethod(this, [this] {
        // The window may have been hidden before the queued call runs; a read then would fill
        // lists that nobody shows.
        if (isVisible())
            ReadActivities();
    }, Qt::QueuedConnection);
    emit stateChanged();
}

// For example, with a work area from 0 to 1919, a main frame whose left edge is at 1000 and a
// chooser 560 wide whose right edge reaches 2259, the chooser moves to x = 440, because 1000 - 560
// ≥ 0.
void TfrmAct::keepOnScreen()
{
    // The designed place (right of the main window) may lie off the screen:
    // then the window goes to the main window's left side, or as far in as
    // the screen allows.
    const QScreen *screen = m_main && m_main->screen() ? m_main->screen() : QApplication::primaryScreen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    QRect frame = frameGeometry();
    if (work.contains(frame))
        return;
    if (m_main && frame.right() > work.right()) {
        const QRect mainFrame = m_main->frameGeometry();
        if (mainFrame.left() - frame.width() >= work.left())
            frame.moveLeft(mainFrame.left() - frame.width());
    }
    // qMax keeps the upper bound from falling below the lower one: a window wider or taller than
    // the work area is pinned to its left or top edge.
    frame.moveLeft(qBound(work.left(), frame.left(), qMax(work.left(), work.right() - frame.width() + 1)));
    frame.moveTop(qBound(work.top(), frame.top(), qMax(work.top(), work.bottom() - frame.height() + 1)));
    move(frame.topLeft());
}

void TfrmAct::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A tool window also hides with a minimised main window; only a real
    // close (button, Escape, the window's close box, actCAct) ends the list.
    if (!event->spontaneous()) {
        // Ends the list and saves the place and the "show all" setting, then tells the main window
        // that the user closed the chooser.
        freeLists();
        writePlace();
        emit closedByUser();
    }
    // Sent on every hide, spontaneous or not, so the main window can follow the chooser's
    // visibility.
    emit stateChanged();
}

void TfrmAct::closeEvent(QCloseEvent *event)
{
    // Closing hides the dialog, and hideEvent() does the cleanup for it.
    QDialog::closeEvent(event);
}

void TfrmAct::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // Any move or resize is handed to windowglue with the main window, so the chooser's position
    // relative to it can be kept.
    glue();
}

void TfrmAct::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    glue();
}

void TfrmAct::glue()
{
    windowglue::glueWindow(this, m_main);
}

void TfrmAct::retranslate()
{
    windowtexts::translateWindow(this, Form);
    // Column titles use keys starting with "TfrmAct.grdAct.col"; the English names are the
    // fallbacks.
    m_model->translateTitles(QStringLiteral("TfrmAct.grdAct.col"), {"File", "Route", "Name", "Description"});
    // The count and skipped-file labels are formatted from message strings, not window-text keys,
    // so they are refreshed here by hand.
    updateCount();
    showPassedOver();
}
