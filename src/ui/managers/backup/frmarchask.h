// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive-parameters dialog of both backups: the target folder from a
// history (browse, open, remove), the comment, and "apply to all" for the
// rolling-stock backup. The caller shows it modally and reads folder(),
// comment() and applyToAll() after OK; the history is stored on OK.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfrmArchAsk : public QDialog
{
    Q_OBJECT
public:
    // Reads the history (section "archive", "backuplastdir") of AppConfig.
    explicit TfrmArchAsk(QWidget *parent = nullptr);

    void setApplyToAllVisible(bool visible);
    void setComment(const QString &comment);
    QString folder() const;
    QString comment() const;
    bool applyToAll() const;

    void accept() override;

    QLabel *lblDir = nullptr;
    QComboBox *cboDirs = nullptr;
    QToolButton *cmdBrowse = nullptr;
    QToolButton *cmdOpen = nullptr;
    QToolButton *cmdRemove = nullptr;
    QLabel *lblCom = nullptr;
    QPlainTextEdit *txtCom = nullptr;
    QCheckBox *chkAll = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();
    void browse();
    void openFolder();
    void removeCurrent();
    void saveHistory();

    QStringList m_dirList; // the history's values, in order
};
