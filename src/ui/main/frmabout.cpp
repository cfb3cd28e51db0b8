// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/frmabout.h"

#include "core/platform/appinfo.h"
#include "core/i18n/datetimefmt.h"
#include "core/i18n/messages.h"
#include "ui/common/dialogparts.h"
#include "ui/common/uiicons.h"
#include "ui/common/retranslator.h"
#include "ui/common/windowtexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Builds the about dialog: an icon beside the program name in a larger bold font, the version and
// the build time, with an OK button, in a layout of fixed size. The labels are filled by
// retranslate(), registered through Retranslator::translate(). buildTime() turns the compiler's
// __DATE__ and __TIME__ into a QDateTime. Form is the dialog's object name and the key of its
// window texts.
const QString Form = QStringLiteral("TfrmAbout");
}

QDateTime TfrmAbout::buildTime()
{
    // simplified() collapses the double space that __DATE__ puts before a one-digit day, so the
    // pattern's single space and d still match.
    const QString stamp = QString(QLatin1String(__DATE__ " " __TIME__)).simplified();
    // The C locale parses the English month abbreviation whatever the user's language is.
    return QLocale::c().toDateTime(stamp, QStringLiteral("MMM d yyyy hh:mm:ss"));
}

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(Form);
    auto *icon = new QLabel(this);
    icon->setPixmap(uiicons::icon(uiicons::CheckActivity).pixmap(48, 48));
    lblTitle = new QLabel(this);
    QFont big = lblTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVer = new QLabel(this);
    lblBuild = new QLabel(this);
    QPushButton *ok = dialogparts::newOkButton(this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVer);
    texts->addWidget(lblBuild);
    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // The dialog takes its layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(12);
    texts->setSpacing(6);
    Retranslator::translate(this, [this] { retranslate(); });
}

void TfrmAbout::retranslate()
{
    windowtexts::translateWindow(this, Form);
    lblTitle->setText(AppName);
    lblVer->setText(fmt(sAboutVer, velnor::versionString()));
    lblBuild->setText(fmt(sAboutBuild, FormatDateTimeLong(buildTime())));
}
