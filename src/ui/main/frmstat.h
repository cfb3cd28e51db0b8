// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The activity statistics window: the walker's TActStat as a two-group list
// (statistics, additional) with the description and briefing below, and a
// copy command that puts all of it on the clipboard as text.

#include <QDialog>

class TActStat;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class TfrmStat : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmStat(QWidget *parent = nullptr);

    // The record shown (not owned; must outlive the window).
    void SetStatSource(const TActStat *stat);
    // Rebuilds the list and the text from the record.
    void FormShow();
    void cmdCopyClick();

    QTreeWidget *lvwStat = nullptr;
    QPlainTextEdit *txtAdd = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();
    const TActStat *m_stat = nullptr;
};
