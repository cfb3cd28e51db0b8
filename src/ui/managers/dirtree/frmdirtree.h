// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The directory tree window: a modal picker over files its caller has
// collected and sorted into seven categories. A tree on the left shows every
// category with its marked and total counts; the list on the right shows the
// files of the chosen category with their check marks. The marking commands
// act on the shown files only. The window never undoes marks: after Cancel
// the entries keep them, and the caller acts on nothing.
//
// The caller creates the window, fills Data, shows it modally and, when it
// returns Accepted, reads Checked of every entry of Data (in Data's order,
// which sorting may have changed).

#include "core/platform/sortstate.h"
#include "operations/debugrename/dirtreefile.h"
#include "ui/common/markactions.h"

#include <QDialog>
#include <QList>

#include <array>
#include <vector>

class QAction;
class QDialogButtonBox;
class QSplitter;
class QTableView;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TFileListModel;
class WindowPlace;

class TfrmDirTree : public QDialog
{
    Q_OBJECT
public:
    static constexpr int CategoryCount = 7;

    explicit TfrmDirTree(QWidget *parent = nullptr);
    ~TfrmDirTree() override;

    // The files offered, owned by the window; filled by the caller before
    // the window is shown.
    std::vector<TDirTreeFile> Data;
    // The files of the chosen category, in Data's order (not owned).
    QList<TDirTreeFile *> ShowData;
    SortState SortOrder{1};
    // 0: all files; 1..7: the files of each category; 9..15: the marked files
    // of categories 1..7 (8 + category).
    std::array<int, 16> stats{};
    int curView = 0; // the chosen category, 0 for all

    // Counts the files again and repaints the tree.
    void Count();
    // Makes `category` (0 all, 1..7) the chosen one: selects its node, which
    // shows its files.
    void ShowCategory(int category);
    // The five marking commands, on the shown files only.
    void CheckHandler(MarkOperation operation);
    // Sorts Data by the file names (nothing when Data is empty); each call
    // inverts the direction, the first sorts ascending.
    void SortBy(int column);
    // The first shown row from `start` on (wrapping once) whose file name
    // begins with `prefix`, case ignored; -1 when none does.
    int FindByPrefix(int start, const QString &prefix) const;
    // The selected rows of the list, in ascending order.
    QList<int> selectedRows() const;

    QTreeWidget *VST = nullptr;
    QTableView *list = nullptr;
    QSplitter *splitter = nullptr;
    QToolBar *toolBar = nullptr;
    QDialogButtonBox *buttons = nullptr;
    MarkActions marks;
    QAction *actSelAll = nullptr;
    QAction *actClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void retranslate();
    void updateActions();
    void categoryChosen(QTreeWidgetItem *item);
    void paintTree();
    void toggle(const QList<int> &rows);
    void marksChanged();

    TFileListModel *m_model = nullptr;
    QTreeWidgetItem *m_nodes[CategoryCount + 1] = {};
    WindowPlace *m_place = nullptr;
    int m_treeWidth = 0;  // the tree pane's width from the settings
    bool m_sized = false; // the pane has been given that width on screen
};
