// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/guiprompter.h"

#include "core/config/dialogfolders.h"
#include "core/i18n/messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// An empty start would open in the working folder, which means nothing to the user.
QString startIn(const QString &initial)
{
    // A non-empty `initial` is passed through unchanged, whether or not it still exists.
    return initial.isEmpty() ? DialogFolders::start(QString()) : initial;
}

} // namespace

QWidget *GuiPrompter::ownerWindow()
{
    // A modal dialog on screen comes first, so a box raised from within it stacks above it;
    // otherwise the active window, which is null when none of the program's windows is active,
    // leaving the box without a parent.
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

PromptAnswer GuiPrompter::question(const QString &text, PromptButtons buttons,
                                   PromptAnswer defaultAnswer)
{
    QMessageBox box(QMessageBox::Question, AppName, text, QMessageBox::NoButton, ownerWindow());
    // Yes and No are always offered; Cancel only for YesNoCancel.
    QMessageBox::StandardButtons sb = QMessageBox::Yes | QMessageBox::No;
    if (buttons == PromptButtons::YesNoCancel)
        sb |= QMessageBox::Cancel;
    box.setStandardButtons(sb);
    switch (defaultAnswer) {
    case PromptAnswer::Yes: box.setDefaultButton(QMessageBox::Yes); break;
    case PromptAnswer::No: box.setDefaultButton(QMessageBox::No); break;
    case PromptAnswer::Cancel:
        // A Cancel default without a Cancel button falls back to No.
        box.setDefaultButton(buttons == PromptButtons::YesNoCancel ? QMessageBox::Cancel
                                                                   : QMessageBox::No);
        break;
    }
    // Escape and closing the box by its title bar both give this button's answer: Cancel when
    // there is one, No otherwise.
    box.setEscapeButton(buttons == PromptButtons::YesNoCancel ? QMessageBox::Cancel
                                                              : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    // Any other result is mapped the way Escape is, so a two-button question never returns Cancel.
    default:
        return buttons == PromptButtons::YesNoCancel ? PromptAnswer::Cancel : PromptAnswer::No;
    }
}

void GuiPrompter::message(PromptIcon icon, const QString &text)
{
    // Starts at Information so a value the switch does not list still gets an icon.
    QMessageBox::Icon qi = QMessageBox::Information;
    switch (icon) {
    case PromptIcon::Information: qi = QMessageBox::Information; break;
    case PromptIcon::Warning: qi = QMessageBox::Warning; break;
    case PromptIcon::Error: qi = QMessageBox::Critical; break;
    case PromptIcon::Question: qi = QMessageBox::Question; break;
    }
    // The caption is empty only before the texts are loaded (start-up checks).
    const QString caption = AppName.isEmpty() ? QApplication::applicationDisplayName() : AppName;
    QMessageBox box(qi, caption, text, QMessageBox::Ok, ownerWindow());
    box.exec();
}

QString GuiPrompter::chooseFolder(const QString &title, const QString &initialDir)
{
    // Only folders are shown; an empty string comes back when the user cancels.
    return QFileDialog::getExistingDirectory(ownerWindow(), title, startIn(initialDir),
                                             QFileDialog::ShowDirsOnly);
}

QString GuiPrompter::chooseOpenFile(const QString &title, const QString &initialPath,
                                    const QString &filter)
{
    return QFileDialog::getOpenFileName(ownerWindow(), title, startIn(initialPath), filter);
}

QStringList GuiPrompter::chooseOpenFiles(const QString &title, const QString &initialPath,
                                         const QString &filter)
{
    return QFileDialog::getOpenFileNames(ownerWindow(), title, startIn(initialPath), filter);
}

QString GuiPrompter::chooseSaveFile(const QString &title, const QString &initialPath,
                                    const QString &filter)
{
    // The first filter's extension is added to a name typed without one
    // before the dialog checks for an existing file, so the overwrite question
    // is asked about the file that will really be written.
    QFileDialog dialog(ownerWindow(), title, startIn(initialPath), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Captures the extension of the first pattern of the form (*.ext anywhere in the filter: "All
    // files (*);;Text (*.txt *.log)" gives txt, since "(*)" does not match; a filter with no such
    // pattern sets no suffix.
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\*\\.([^ ;*?)]+)"));
    if (const QRegularExpressionMatch m = firstPattern.match(filter); m.hasMatch())
        dialog.setDefaultSuffix(m.captured(1));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string should the list of chosen files be empty.
    return dialog.selectedFiles().value(0);
}
