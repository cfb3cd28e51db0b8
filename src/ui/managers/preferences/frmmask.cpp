// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/preferences/frmmask.h"

#include "core/i18n/messages.h"
#include "ui/common/retranslator.h"
#include "ui/common/windowtexts.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString Form = QStringLiteral("TfrmMask");
}

TfrmMask::TfrmMask(QWidget *parent) : QWidget(parent, Qt::Popup)
{
    setObjectName(Form);
    setMinimumSize(150, 100);
    setMaximumSize(285, 240);
    resize(285, 240);

    lstVars = new QTreeWidget(this);
    lstVars->setObjectName(QStringLiteral("lstVars"));
    lstVars->setColumnCount(2);
    lstVars->setRootIsDecorated(false);
    lstVars->setColumnWidth(0, 80);
    lstVars->header()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lstVars);

    connect(lstVars, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        m_fieldText = withVariable(m_fieldText, item->text(0), m_source);
        emit fieldTextChosen(m_fieldText);
    });

    retranslate();
    Retranslator::attach(this, [this] {
        retranslate();
        fill();
    });
}

QList<std::pair<QString, QString>> TfrmMask::entries(int list)
{
    const QList<std::pair<QString, QString>> dateAndTime = {
        {sTSVarNyyyy, sTSVarVyyyy}, {sTSVarNmonth, sTSVarVmonth}, {sTSVarNdd, sTSVarVdd},
        {sTSVarNhh, sTSVarVhh},     {sTSVarNminute, sTSVarVminute}, {sTSVarNss, sTSVarVss},
        {sTSVarNms, sTSVarVms}};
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

QString TfrmMask::withVariable(const QString &fieldText, const QString &variable, int list)
{
    QString text = fieldText;
    if (list != 2)
        text += u' ';
    text += variable;
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks) == u' ')
        ++blanks;
    return text.mid(blanks);
}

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
    lstVars->clearSelection();
    lstVars->setCurrentItem(nullptr);
}

void TfrmMask::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Back inside the work area, whatever place the caller chose.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const int left = std::clamp(x(), 0, std::max(0, area.width()));
        const int top = std::clamp(y(), 0, std::max(0, area.height() - height()));
        move(left, top);
    }
    fill();
}

void TfrmMask::retranslate()
{
    windowtexts::translateWindow(this, Form);
    lstVars->setHeaderLabels({windowtexts::text("TfrmMask.lstVars.col0", QStringLiteral("Variable")),
                              windowtexts::text("TfrmMask.lstVars.col1", QStringLiteral("Description"))});
    lstVars->setToolTip(windowtexts::text("TfrmMask.lstVars.hint", QString()));
}
