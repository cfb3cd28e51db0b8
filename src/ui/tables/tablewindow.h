// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the timetable and work-table windows share: a striped grid over a
// table's cell texts with the row picture in column 0, the menu "File" with
// the CSV export, printing and closing, the window's place in the settings
// and retranslation. A window over a table says how many rows it has, what
// its cells, titles and export text are, and what its printout is headed
// with; it never changes the rows.

#include "ui/common/uiicons.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QPrinter;
class QTableView;
class WindowPlace;

namespace tables {
class TableModel;
}

class TableWindow : public QDialog
{
    Q_OBJECT
public:
    // Creates the grid and the menu; `form` names the window texts, `section`
    // the settings section of its place.
    TableWindow(const QString &form, const QString &section, const QSize &minimum,
                uiicons::Id rowIcon, QWidget *parent);
    ~TableWindow() override;

    // Asks for a file and writes the export there (see writeCsv).
    void actExportExecute();
    // Asks for a printer and prints.
    void actPrintExecute();
    // Writes the export to fileName and tells how it went (box through the
    // prompter). Returns false when the file could not be written.
    bool writeCsv(const QString &fileName);
    // Prints on a printer that is set up (landscape and the job's title are
    // set here). Returns the number of pages, 0 when printing failed.
    int print(QPrinter &printer);

    QTableView *grid() const { return m_grid; }
    QAction *actExport = nullptr;
    QAction *actPrint = nullptr;
    QAction *actClose = nullptr;

protected:
    virtual int rowCount() const = 0;
    virtual QStringList titles() const = 0;
    virtual QStringList cells(int row) const = 0;
    virtual QString csvText() const = 0;      // CR LF line ends
    virtual QString printActName() const = 0; // the activity's display name as written
    virtual QString printRouteName() const = 0;
    virtual int printRowGap() const = 0;
    // Rows as high as their wrapped cells (the work table).
    void setMultiLineRows(bool on);
    // The grid's columns as designed (widths, the smallest, the one that
    // takes the spare width or -1).
    void setColumns(const QList<int> &widths, const QList<int> &minimums, int stretch);

    void showEvent(QShowEvent *event) override;

private:
    void retranslate();
    void resetRows();

    QString m_form;
    QTableView *m_grid = nullptr;
    tables::TableModel *m_model = nullptr;
    WindowPlace *m_place = nullptr;
};

// A table window over one list of records (not owned; it must outlive the
// window) and the cell texts of its kind.
template <typename List>
class ListTableWindow : public TableWindow
{
public:
    struct Texts
    {
        QStringList (*titles)();
        QStringList (*cells)(const List &table, int row);
        QString (*csv)(const List &table, const QString &lineEnd);
    };

    // Set by the caller before showing.
    void SetTblData(const List *data) { tblData = data; }

protected:
    ListTableWindow(const QString &form, const QString &section, const QSize &minimum,
                    uiicons::Id rowIcon, const Texts &texts, QWidget *parent)
        : TableWindow(form, section, minimum, rowIcon, parent), m_texts(texts)
    {
    }

    int rowCount() const override { return tblData ? int(tblData->size()) : 0; }
    QStringList titles() const override { return m_texts.titles(); }
    QStringList cells(int row) const override { return m_texts.cells(*tblData, row); }
    QString csvText() const override
    {
        return m_texts.csv(tblData ? *tblData : List(), QStringLiteral("\r\n"));
    }

    const List *tblData = nullptr;

private:
    Texts m_texts;
};
