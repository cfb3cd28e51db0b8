// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/managers/backup/frmarchask.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/platform/prompter.h"
#include "core/platform/shell.h"
#include "operations/backup/backupplan.h"
#include "ui/common/dialogparts.h"
#include "ui/common/retranslator.h"
#include "ui/common/windowtexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Serves both as the dialog's objectName and as the prefix of every window-text key it uses.
const QString Form = QStringLiteral("TfrmArchAsk");

// The object name is what lets translateWindow() find the button and give it a text and a hint.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    return b;
}
} // namespace

TfrmArchAsk::TfrmArchAsk(QWidget *parent) : QDialog(parent)
{
    setObjectName(Form);
    resize(332, 243);
    setMinimumSize(340, 270);
    setSizeGripEnabled(true);

    lblDir = new QLabel(this);
    lblDir->setObjectName(QStringLiteral("lblDir"));
    cboDirs = new QComboBox(this);
    cboDirs->setObjectName(QStringLiteral("cboDirs"));
    // The folder may be typed as well as picked. NoInsert keeps a typed entry out of the list, so
    // the combo's items stay index for index with m_dirList.
    cboDirs->setEditable(true);
    cboDirs->setInsertPolicy(QComboBox::NoInsert);
    cboDirs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cmdBrowse = toolButton(this, "cmdBrowse", QStringLiteral("..."));
    cmdOpen = toolButton(this, "cmdOpen", QStringLiteral("\u2197"));
    cmdRemove = toolButton(this, "cmdRemove", QStringLiteral("\u2715"));
    lblCom = new QLabel(this);
    lblCom->setObjectName(QStringLiteral("lblCom"));
    txtCom = new QPlainTextEdit(this);
    txtCom->setObjectName(QStringLiteral("txtCom"));
    txtCom->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtCom->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtCom->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chkAll = new QCheckBox(this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    cmdOK = dialogparts::newOkButton(this);
    cmdCancel = dialogparts::newButton(this, "cmdCancel", QString());

    auto *dirRow = new QHBoxLayout;
    dirRow->addWidget(cboDirs, 1);
    dirRow->addWidget(cmdBrowse);
    dirRow->addWidget(cmdOpen);
    dirRow->addWidget(cmdRemove);
    QHBoxLayout *buttons = dialogparts::buttonRow({chkAll}, {cmdOK, cmdCancel});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblDir);
    layout->addLayout(dirRow);
    layout->addWidget(lblCom);
    layout->addWidget(txtCom, 1);
    layout->addLayout(buttons);

    connect(cmdBrowse, &QToolButton::clicked, this, &TfrmArchAsk::browse);
    connect(cmdOpen, &QToolButton::clicked, this, &TfrmArchAsk::openFolder);
    connect(cmdRemove, &QToolButton::clicked, this, &TfrmArchAsk::removeCurrent);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmArchAsk::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The combo and m_dirList are filled from the same list; removeCurrent() relies on that to
    // remove the same index from both.
    m_dirList = AppConfig.ArchiveDirs();
    cboDirs->addItems(m_dirList);
    // The last used folder is shown as the edit text, even when it is not one of the history's
    // entries.
    cboDirs->setEditText(AppConfig.BackupLastDir());

    Retranslator::translate(this, [this] { retranslate(); });
    // Wide enough for the texts of the active language.
    resize(size().expandedTo(sizeHint()));
}

void TfrmArchAsk::setApplyToAllVisible(bool visible)
{
    chkAll->setVisible(visible);
}

void TfrmArchAsk::setComment(const QString &comment)
{
    txtCom->setPlainText(comment);
}

QString TfrmArchAsk::folder() const
{
    return cboDirs->currentText();
}

QString TfrmArchAsk::comment() const
{
    return txtCom->toPlainText();
}

bool TfrmArchAsk::applyToAll() const
{
    // Read after the dialog has closed, when no child is visible any more.
    return !chkAll->isHidden() && chkAll->isChecked();
}

void TfrmArchAsk::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The cursor starts in the comment box, so the user can type at once while the folder keeps
    // its preset.
    txtCom->setFocus();
}

void TfrmArchAsk::accept()
{
    // An empty or blank folder keeps the dialog open and stores nothing; Cancel is the only way
    // out without a folder.
    if (folder().trimmed().isEmpty()) {
        prompter()->message(PromptIcon::Warning, sDirNeed);
        return;
    }
    saveHistory();
    QDialog::accept();
}

void TfrmArchAsk::saveHistory()
{
    // The list as the user left it (entries may have been removed), then the
    // chosen folder unless it is there already, ignoring case.
    const QString dir = BackupPlan::historyFolder(folder());
    bool known = false;
    // Compared without regard to case: with "D:\Arch" in the list, an entered "d:\arch" adds no
    // second entry.
    for (const QString &d : m_dirList)
        known = known || d.compare(dir, Qt::CaseInsensitive) == 0;
    if (!known)
        m_dirList.append(dir);
    // The list is written in full on every OK, so removals made with cmdRemove are saved only
    // then; Cancel drops them.
    AppConfig.WriteListSection(IniSections::archive(), QStringLiteral("dir"), m_dirList);
    AppConfig.SetBackupLastDir(dir);
}

void TfrmArchAsk::browse()
{
    QString dir;
    // The browser starts at the current text. The edit text changes only when BrowseForFolder()
    // reports a choice.
    if (BrowseForFolder(sDirArch, folder(), dir))
        cboDirs->setEditText(QDir::toNativeSeparators(dir));
}

void TfrmArchAsk::openFolder()
{
    const QString dir = folder();
    // The text is checked before the shell is asked to open it: a blank or missing folder only
    // gives a warning.
    if (dir.trimmed().isEmpty() || !QDir(dir).exists()) {
        prompter()->message(PromptIcon::Warning, sDirNotExists);
        return;
    }
    shell()->openPath(dir);
}

void TfrmArchAsk::removeCurrent()
{
    // findText() matches exactly and with case, so a typed variant of an entry removes nothing.
    const int index = cboDirs->findText(folder());
    if (index < 0)
        return;
    m_dirList.removeAt(index);
    cboDirs->removeItem(index);
    // The removed entry stays out of the edit field as well, so OK cannot put it straight back.
    cboDirs->setEditText(QString());
}

void TfrmArchAsk::retranslate()
{
    windowtexts::translateWindow(this, Form);
}
