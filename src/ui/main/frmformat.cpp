// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/frmformat.h"

#include "core/config/dialogfolders.h"
#include "core/i18n/messages.h"
#include "core/platform/prompter.h"
#include "text/textcodec.h"
#include "ui/common/dialogparts.h"
#include "ui/common/uiicons.h"
#include "ui/common/retranslator.h"
#include "ui/common/windowtexts.h"

#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Shows text in a read-only fixed-width editor with a checkable Wrap button, a Save button and OK.
// setText() and text() put the text in and read it back. applyWrap() switches between wrapping at
// the widget's width and unbroken lines with a horizontal scroll bar. cmdSaveClick() asks for a
// file name and passes the text to saveTextFile(), choosing the Unicode or the ANSI form from the
// filter the user picked.
TfrmFormat::TfrmFormat(QWidget *parent) : QDialog(parent)
{
    windowtexts::setUpDialog(this, QStringLiteral("TfrmFormat"), QSize(640, 480));

    txtRes = new QPlainTextEdit(this);
    txtRes->setObjectName(QStringLiteral("txtRes"));
    txtRes->setReadOnly(true);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Courier New comes first, and the system's fixed font is used when it is absent.
    mono.setFamilies({QStringLiteral("Courier New"), mono.family()});
    txtRes->setFont(mono);
    txtRes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    cmdWrap = dialogparts::newButton(this, "cmdWrap", QStringLiteral("Wrap"), uiicons::Wrap);
    cmdWrap->setCheckable(true);
    cmdSave = dialogparts::newButton(this, "cmdSave", QStringLiteral("Save"), uiicons::Save);
    cmdOK = dialogparts::newOkButton(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtRes, 1);
    layout->addLayout(dialogparts::buttonRow({cmdWrap, cmdSave}, {cmdOK}));

    connect(cmdWrap, &QPushButton::toggled, this, &TfrmFormat::applyWrap);
    connect(cmdSave, &QPushButton::clicked, this, &TfrmFormat::cmdSaveClick);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // Starts unwrapped, matching the button's unchecked state; the call also sets the first tab
    // stops.
    applyWrap(false);
    Retranslator::translate(this, [this] { retranslate(); });
}

void TfrmFormat::setText(const QString &text)
{
    txtRes->setPlainText(text);
}

QString TfrmFormat::text() const
{
    return txtRes->toPlainText();
}

void TfrmFormat::applyWrap(bool on)
{
    txtRes->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Without wrapping the horizontal bar is always shown; with wrapping it never is.
    txtRes->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    // Tab stops of 16 dialog units: four average characters.
    txtRes->setTabStopDistance(4 * QFontMetricsF(txtRes->font()).averageCharWidth());
}

void TfrmFormat::cmdSaveClick()
{
    const QString unicodeFilter =
        windowtexts::text("TfrmFormat.dlgSave.item0", QStringLiteral("All files (Unicode)")) +
        QLatin1String(" (*)");
    const QString ansiFilter =
        windowtexts::text("TfrmFormat.dlgSave.item1", QStringLiteral("All files (ANSI)")) +
        QLatin1String(" (*)");
    // Receives the filter the user chose, which decides the encoding below.
    QString selected;
    const QString fileName = QFileDialog::getSaveFileName(
        this, windowtexts::text("TfrmFormat.dlgSave.text", QString()),
        DialogFolders::start(DialogFolders::texts()),
        unicodeFilter + QLatin1String(";;") + ansiFilter, &selected);
    if (fileName.isEmpty())
        return;
    DialogFolders::remember(DialogFolders::texts(), fileName);
    QString error;
    // Any filter other than the ANSI one, an empty selection included, saves in the Unicode form.
    if (!saveTextFile(fileName, text(), selected != ansiFilter, &error))
        prompter()->message(PromptIcon::Error, fileName + QLatin1String(": ") + error);
}

void TfrmFormat::retranslate()
{
    windowtexts::translateWindow(this);
}
