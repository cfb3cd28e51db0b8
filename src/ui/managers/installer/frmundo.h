// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Undo an install...": the installs the journal holds (date, package, route,
// files replaced and created, state), and undoing the one chosen after a
// question with its counts. Files changed since the install are listed and
// the user chooses to keep them or to restore the old ones; the result is
// shown. The journal's reading and the undoing are installjournal.h's.

#include "packages/installjournal.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

class TfrmUndo : public QDialog
{
    Q_OBJECT
public:
    // Lists the journal in `journalFolder`.
    explicit TfrmUndo(const QString &journalFolder, QWidget *parent = nullptr);

    // Undoes the install of `row` (asking first); false when nothing was done.
    bool undoRow(int row);

    QTreeWidget *lvwInstalls = nullptr;
    QPushButton *btnUndo = nullptr;
    QPushButton *btnClose = nullptr;

private:
    void fill();
    void retranslate();
    void updateButtons();

    QString m_journalFolder;
    QList<TInstallRecord> m_records;
};
