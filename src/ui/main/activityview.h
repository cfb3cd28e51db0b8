// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's central part: the file list page (every element of the
// open activity, sortable) and the structure page (the walker's tree, or the
// tree of a single opened file), each with its tool bar and context menu, and
// the commands that work on what the pages show (refresh, copy the list,
// reveal or open a file, expand, collapse, copy the tree, format it).
//
// The view does not own the activity: it shows the walker's lists until
// clearActivity(). A tree of a single file it does own (showFile()). The
// enable rules test no file on disk on an idle tick: the focused element's
// presence is kept and looked at again when the focus or the page changes,
// on a refresh, and when the file itself changes on disk.

#include <QTabWidget>

#include <array>
#include <initializer_list>
#include <memory>

class QAbstractItemView;
class QAction;
class QFileSystemWatcher;
class QMenu;
class QTableView;
class QToolBar;
class QTreeView;
class TActWalker;
class TElementInfo;
class TMainListModel;
class TStructModel;
class TrmCustomTreeNonView;
class TrmTreeNonView;
class TrmTreeNonViewNode;

class TActivityView : public QTabWidget
{
    Q_OBJECT
public:
    TActivityView(const TActWalker &walker, QWidget *parent);
    ~TActivityView() override;

    QWidget *tabList = nullptr;
    QWidget *tabTree = nullptr;
    QTableView *VSTList = nullptr;
    QTreeView *VST = nullptr;
    TMainListModel *listModel() const { return m_listModel; }
    TStructModel *structModel() const { return m_structModel; }

    // The commands on what the pages show (object names: TfrmMain's keys).
    QAction *actRefr = nullptr;
    QAction *actList = nullptr;
    QAction *actOpenDir = nullptr;
    QAction *actOpenFile = nullptr;
    QAction *actExpand = nullptr;
    QAction *actCollapse = nullptr;
    QAction *actOpenTreeDir = nullptr;
    QAction *actOpenTreeFile = nullptr;
    QAction *actCopyTree = nullptr;
    QAction *actFormat = nullptr;
    // Context-menu entries of actOpenFile / actOpenTreeFile ("Dbl Click").
    QAction *miListOpenFile = nullptr;
    QAction *miTreeOpenFile = nullptr;

    // The commands on the focused element that other controllers own: shown
    // in both context menus only where they fit the element.
    void setElementCommands(QAction *consistStat, QAction *timeTable, QAction *workTable);
    // A command on the file list's focused file, added at the end of its
    // context menu.
    void addListCommand(QAction *command);

    // The walker's list and tree after a check (the sort is reset).
    void showActivity();
    // Lets go of the walker's lists (a tree of an opened file stays).
    void clearActivity();
    // The tree of one opened file, owned until another replaces it; nullptr
    // drops it.
    // `fileName` names the file on the structure page's tab.
    void showFile(std::unique_ptr<TrmTreeNonView> tree, const QString &fileName = QString());
    bool showsFile() const { return m_ownedTree != nullptr; }

    QList<TElementInfo *> elements() const;
    bool activityOpen() const;
    const TrmCustomTreeNonView *openedTree() const { return m_openedTree; }

    bool listPageActive() const;
    TElementInfo *focusedListElement() const;
    TElementInfo *focusedTreeElement() const;
    TrmTreeNonViewNode *focusedTreeNode() const;
    // The focused row's (file list) or node's (structure view) element.
    TElementInfo *focusedElement() const;
    // Whether the focused element's file is there (a static consist of the
    // structure page counts as present).
    bool focusedPresent() const { return m_focusedPresent; }

    // A click on a file-list column header (left button only, activity open).
    void headerClicked(int column, Qt::MouseButton button = Qt::LeftButton);

    void updateActions();
    void retranslate();

signals:
    // The selection, the focus or the page changed, or the focused file did.
    void stateChanged();
    // A refresh tested the files again.
    void refreshed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retitleTree();
    void createActions();
    void createListPage();
    void createTreePage();
    // The page's layout, its tool bar with `tools` (nullptr a separator) and
    // its context menu (returned, filled later); a double click triggers
    // `open` when it is on.
    QMenu *addPage(QWidget *page, const char *name, QAbstractItemView *view, const char *toolBar,
                   std::initializer_list<QAction *> tools, const char *menuName, QAction *open);
    void setTree(const TrmCustomTreeNonView *tree, bool walkerTree);
    void lookAtFocusedFile();
    void showContextMenu(QMenu *menu, QAbstractItemView *view, const QPoint &pos);
    void revealElement(const TElementInfo *el);
    void openElement(const TElementInfo *el);
    void actRefrExecute();
    void actListExecute();
    void actExpandExecute();
    void actCopyTreeExecute();
    void actFormatExecute();

    const TActWalker &m_walker;
    TMainListModel *m_listModel = nullptr;
    TStructModel *m_structModel = nullptr;
    const TrmCustomTreeNonView *m_openedTree = nullptr;
    std::unique_ptr<TrmTreeNonView> m_ownedTree;
    QString m_shownFile; // the file name of m_ownedTree
    std::array<bool, 4> m_sortDescending{};
    Qt::MouseButton m_headerButton = Qt::NoButton;
    QMenu *pmList = nullptr;
    QMenu *pmTree = nullptr;
    std::array<QAction *, 3> m_elementCommands{}; // consist statistics, time and work table
    bool m_focusedPresent = false;
    QFileSystemWatcher *m_watcher = nullptr;
};
