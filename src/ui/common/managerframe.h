// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame the list managers share (consists, rolling stock): a menu bar, a
// tool bar and the grid above the status area, the window's place kept in
// the settings. The grid finds rows by typing in one column, sorts by a left
// click on a header, runs the default command on a double click and tells
// the window when its selection changes.

#include <QDialog>
#include <QList>

class QAbstractItemModel;
class QAction;
class QMenuBar;
class QTableView;
class QToolBar;
class StatusArea;
class WindowPlace;

class ManagerFrame : public QDialog
{
    Q_OBJECT
public:
    QTableView *grid() const { return m_grid; }

    // The commands every list manager has; the first three run the window's
    // own, select-all and close work as they are.
    QAction *actRefr = nullptr;
    QAction *actDel = nullptr;
    QAction *actOpenDir = nullptr;
    QAction *actSelAll = nullptr;
    QAction *actClose = nullptr;
    virtual void actRefrExecute() = 0;
    virtual void actDelExecute() = 0;
    virtual void actOpenDirExecute() = 0;
    // A left click on a column header: sorts the list by that column, except
    // the first ("No.") and while the list is empty.
    void headerClicked(int column);

protected:
    explicit ManagerFrame(QWidget *parent);

    struct Grid
    {
        QString name;
        int searchColumn = 0;
        QAbstractItemModel *model = nullptr;
        QList<QAction *> menu;       // the grid's context menu
        QAction *doubleClick = nullptr; // run on a double click when enabled
        QList<int> widths;           // of the columns, once their titles are set
    };
    // Lays the window out: `bar`, the tool bar (filled by the caller), the
    // grid and the status area.
    void buildFrame(QMenuBar *bar, const Grid &grid);
    // Sets the designed column widths (after the titles exist).
    void applyColumnWidths();
    int selectedCount() const;

    virtual void selectionChanged() = 0;
    virtual bool listEmpty() const = 0;
    // Sorts the list by `column`; true when it is now ascending.
    virtual bool sortList(int column) = 0;
    // Shows the list's rows again.
    virtual void resetRows() = 0;
    void closeEvent(QCloseEvent *event) override;

    QToolBar *m_toolBar = nullptr;
    QTableView *m_grid = nullptr;
    StatusArea *m_status = nullptr;
    WindowPlace *m_place = nullptr; // set by the window
    bool m_refreshing = false;      // the list is being filled

private:
    QList<int> m_widths;
};
