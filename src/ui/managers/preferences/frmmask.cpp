// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/preferences/frmmask.h"

#include "core/i18n/messages.h"
#include "ui/common/retranslator.h"
#include "ui/common/windowtexts.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QStyle>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The popup's object name and the prefix of its window-text keys.
const QString Form = QStringLiteral("TfrmMask");
}

// Created as a Qt::Popup, so it has no frame and Qt closes it when the user clicks outside it.
TfrmMask::TfrmMask(QWidget *parent) : QWidget(parent, Qt::Popup)
{
    setObjectName(Form);
    // The floor that fitToEntries never shrinks the popup below.
    setMinimumSize(150, 100);
    resize(285, 240);

    lstVars = new QTreeWidget(this);
    lstVars->setObjectName(QStringLiteral("lstVars"));
    lstVars->setColumnCount(2);
    lstVars->setRootIsDecorated(false);
    lstVars->header()->setStretchLastSection(true);
    // With no scroll bars, fitToEntries has to size the popup so that every row and column shows
    // whole.
    lstVars->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstVars->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lstVars);

    // The variable in column 0 is inserted into the stored field text, and the result is kept, so
    // repeated double clicks add more variables to the same text.
    connect(lstVars, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        m_fieldText = withVariable(m_fieldText, item->text(0), m_source);
        emit fieldTextChosen(m_fieldText);
    });

    // Texts are set before the first fill; a later language change refills too, because the
    // descriptions come from the active language.
    retranslate();
    Retranslator::attach(this, [this] {
        retranslate();
        fill();
    });
}

QList<std::pair<QString, QString>> TfrmMask::entries(int list)
{
    // The date and time variables that list 1 adds after its own two entries.
    const QList<std::pair<QString, QString>> dateAndTime = {
        {sTSVarNyyyy, sTSVarVyyyy}, {sTSVarNmonth, sTSVarVmonth}, {sTSVarNdd, sTSVarVdd},
        {sTSVarNhh, sTSVarVhh},     {sTSVarNminute, sTSVarVminute}, {sTSVarNss, sTSVarVss},
        {sTSVarNms, sTSVarVms}};
    // List 0 is for activity backup names, 1 for rolling-stock backup names and 2 for the online
    // lookup link; any other number gives an empty list.
    switch (list) {
    case 0:
        return {{sActVarNactfn, sActVarVactfn}, {sActVarNactdn, sActVarVactdn},
                {sActVarNroute, sActVarVroute}, {sActVarNyyyy, sActVarVyyyy},
                {sActVarNmonth, sActVarVmonth}, {sActVarNdd, sActVarVdd},
                {sActVarNhh, sActVarVhh},       {sActVarNminute, sActVarVminute},
                {sActVarNss, sActVarVss},       {sActVarNms, sActVarVms}};
    case 1:
        return QList<std::pair<QString, QString>>{{sTSVarNtsdir, sTSVarVtsdir},
                                                  {sTSVarNtsname, sTSVarVtsname}}
               + dateAndTime;
    case 2:
        return {{sTSVarNtsfnamewext, sTSVarVtsfnamewext}, {sTSVarNtsfname, sTSVarVtsfname},
                {sTSVarNtsfext, sTSVarVtsfext}, {sTSVarNtsdir, sTSVarVtsdir}};
    default:
        return {};
    }
}

// Example: field "abc" and variable "X" give "abc X" for lists 0 and 1 and "abcX" for list 2; an
// empty field in list 0 gives " X", which loses its blank and becomes "X".
QString TfrmMask::withVariable(const QString &fieldText, const QString &variable, int list)
{
    QString text = fieldText;
    if (list != 2)
        text += u' ';
    text += variable;
    qsizetype blanks = 0;
    // Only leading blanks are counted; blanks inside or at the end stay.
    while (blanks < text.size() && text.at(blanks) == u' ')
        ++blanks;
    return text.mid(blanks);
}

// The list is refilled at once so it matches the new source.
void TfrmMask::SetSource(int list)
{
    m_source = list;
    fill();
}

void TfrmMask::fill()
{
    lstVars->clear();
    for (const auto &[variable, description] : entries(m_source))
        lstVars->addTopLevelItem(new QTreeWidgetItem(QStringList{variable, description}));
    // After a refill no row is selected or current.
    lstVars->clearSelection();
    lstVars->setCurrentItem(nullptr);
    fitToEntries();
}

void TfrmMask::fitToEntries()
{
    // Every variable and description whole, and no empty rows below them.
    // Measured from the texts: the stretched last column's width says only
    // how wide the list was before.
    const QFontMetrics metrics = lstVars->fontMetrics();
    // Each cell gets the focus-frame margin plus one pixel on both sides, and one average
    // character width on top of its text.
    const int padding = 2 * (lstVars->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstVars) + 1) +
                        metrics.averageCharWidth();
    const int frame = 2 * lstVars->frameWidth();
    int width = frame;
    for (int column = 0; column < lstVars->columnCount(); ++column) {
        // Starting from the header's size hint keeps the column title whole as well.
        int widest = lstVars->header()->sectionSizeHint(column);
        for (int row = 0; row < lstVars->topLevelItemCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(lstVars->topLevelItem(row)->text(column)) + padding);
        // The last column is left to the header's stretch, but its width still counts toward the
        // popup's width.
        if (column + 1 < lstVars->columnCount())
            lstVars->setColumnWidth(column, widest);
        width += widest;
    }
    const int rows = lstVars->topLevelItemCount();
    // Every row is taken to be as tall as the first; an empty list is only the frame plus the
    // header.
    const int height = frame + lstVars->header()->sizeHint().height() +
                       (rows > 0 ? rows * lstVars->sizeHintForRow(0) : 0);
    // Never smaller than the 150 by 100 minimum.
    resize(std::max(width, minimumWidth()), std::max(height, minimumHeight()));
}

void TfrmMask::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Back inside the work area, whatever place the caller chose.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const int left = std::clamp(x(), 0, std::max(0, area.width()));
        // Keeps the top at 0 or more, and low enough that the bottom stays within the screen's
        // available height.
        const int top = std::clamp(y(), 0, std::max(0, area.height() - height()));
        move(left, top);
    }
    // Each show refills the list and refits its size from entries().
    fill();
}

void TfrmMask::retranslate()
{
    windowtexts::translateWindow(this, Form);
    // Column titles, with English fallbacks when no text is found.
    lstVars->setHeaderLabels({windowtexts::text("TfrmMask.lstVars.col0", QStringLiteral("Variable")),
                              windowtexts::text("TfrmMask.lstVars.col1", QStringLiteral("Description"))});
    lstVars->setToolTip(windowtexts::text("TfrmMask.lstVars.hint", QString()));
}
