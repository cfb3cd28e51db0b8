// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The format window: shows a tree written back as SIMISA text, lets the user
// wrap its lines and save it as UTF-16 (with byte-order mark) or in the 8-bit
// code page. The caller puts the text in with setText() and shows it modally.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TfrmFormat : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFormat(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

    QPlainTextEdit *txtRes = nullptr;
    QPushButton *cmdWrap = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdOK = nullptr;

private:
    void retranslate();
    void applyWrap(bool on);
    void cmdSaveClick();
};
