// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report window: in text mode a read-only memo the caller appends lines
// to (renaming reports and other plain reports); in the syntax and encoding
// modes the rows of a file check, which the user can filter to the failures,
// sort by a column, copy, open, and (encoding mode) re-save as UTF-16.
//
// The caller creates it, fills it (setRows() or appendLine()), sets the mode
// and shows it modally. The window owns the rows it was given.

#include "core/platform/sortstate.h"
#include "operations/checks/syntaxcheckdata.h"

#include <QDialog>
#include <QStringList>


class QAction;
class QMenu;
class QPlainTextEdit;
class QTableView;
class TRepModel;

class TfrmRep : public QDialog
{
    Q_OBJECT
public:
    enum TRepMode { rmText = 0, rmSyntax = 1, rmEncoding = 2 };

    explicit TfrmRep(QWidget *parent = nullptr);

    // Which control shows: the memo (rmText) or the list; rmEncoding also
    // shows the re-save command.
    void setMode(TRepMode mode);
    TRepMode mode() const { return Mode; }

    // List modes: the records of the check (ListData).
    void setRows(TSyntaxCheckList rows);
    // The files and folders the check was given: the re-save changes nothing
    // outside them.
    void setRoots(const QStringList &roots) { m_roots = roots; }
    // List modes: the check that ran, shown in the title with the count of
    // files that failed it.
    void setCheckName(const QString &name);
    // Text mode: one more line in the memo (the report opens at its start).
    void appendLine(const QString &line);

    TRepModel *model() const { return m_model; }
    // The text actCopy puts on the clipboard: "FILE — RESULT" and CR LF for
    // every shown row.
    QString copyText() const;

    // The list's commands (Form "TfrmRep": the object names are the window-text keys).
    QAction *actOpenFile = nullptr;
    QAction *actCopy = nullptr;
    QAction *actInvalid = nullptr;
    QAction *actResave = nullptr;
    QPlainTextEdit *mmRep = nullptr;
    QTableView *lvRep = nullptr;

    void actOpenFileExecute();
    void actCopyExecute();
    void actInvalidExecute();
    void actResaveExecute();
    // A click on a column header: the first sorts descending, the next
    // ascending, and so on; the other column loses its glyph.
    void headerClicked(int column);
    void updateActions();

private:
    void retranslate();
    void updateTitle();
    void showContextMenu(const QPoint &pos);

    QStringList m_roots;
    QString m_checkName;
    TRepMode Mode = rmText;
    SortState SortOrder{2, false}; // the first sort by a column is descending
    TRepModel *m_model = nullptr;
    QMenu *pmRep = nullptr;
    QAction *miOpenFile = nullptr;
    QAction *sepResave = nullptr;
};
