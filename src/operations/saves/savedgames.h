// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved games of one installation as the saved-games manager and
// `velnor-cli saves` show them: the scan of SAVES into a tree (route folder,
// activity, month, file) or a flat list, what "show broken" keeps of either,
// sorting the list, and deleting saves.
//
// Only files directly inside a subfolder of SAVES count, folders and files
// by name without regard to case (sortByName). Ownership: TSavedGames owns every
// TSavedData of both models and the shown tree; the tree and the lists it
// hands out (ShowTree, ShowList) stay valid until the next Clear(), scan or
// ShowTree.
// Reading never fails: a missing SAVES folder gives nothing.

#include "operations/saves/saveddata.h"

#include "core/platform/shell.h"
#include "text/trmtreenonview.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

// Node images by kind (collapsed, expanded).
namespace savedimages {
constexpr int FolderCol = 13, FolderExp = 0, Activity = 35, Month = 31, File = 20;
}

class TSavedGames
{
public:
    explicit TSavedGames(const QString &mstsDir = QString());
    ~TSavedGames();
    TSavedGames(const TSavedGames &) = delete;
    TSavedGames &operator=(const TSavedGames &) = delete;

    const QString &mstsDir() const { return m_msts; }
    void setMstsDir(const QString &dir);

    // Empties both models (the data of shown trees and lists goes too).
    void Clear();
    // Scans for the tree: folder nodes by name, under each its
    // activities in the order their first save was listed, under each its
    // months from the oldest (impossible months last), under each its files
    // by name. Returns StatTotalFiles.
    int ScanTree();
    // Scans for the list: one entry per save, folders and files by name.
    int ScanList();

    // Saves found by the last scan.
    int StatTotalFiles = 0;
    // Why saves of the last scan cannot be handled (names that are not valid
    // UTF-8), one message each, in scan order.
    QStringList NameProblems;
    const TrmTreeNonView &SaveData() const { return m_tree; }
    const std::vector<TSavedData *> &SaveDataList() const { return m_list; }

    // What the tree view shows. Without `brokenOnly` the model tree itself
    // (the view only reads it); with it a copy (same data) without the
    // activity nodes whose activity exists (asked again now) and all below
    // them, except the saves with an impossible date; folder nodes stay even
    // when left empty.
    const TrmTreeNonView &ShowTree(bool brokenOnly);
    // The list view's rows: every entry, or the broken ones.
    QList<TSavedData *> ShowList(bool brokenOnly) const;

    // Sorts the model list by a column (TQuickSort::SortComparerSaves).
    void SortList(int column, bool ascending);

    // Whether a route's activity exists: "explore" always does, else a file
    // ROUTES/<route>/ACTIVITIES/<activity>*.act (case ignored). Asks the disk
    // each time a scan or ShowTree starts.
    bool ActivityExists(const QString &route, const QString &activity) const;

    // The texts the views show. Tree columns: 0 structure (a file's name;
    // "name (children)" for the others), 1 date and time, 2 size in KB,
    // 3 extension (files), 4 the activity's state (activities). List
    // columns: 0 route, 1 activity, 2 date and time, 3 size, 4 extension,
    // 5 state. A save with an impossible date shows no date.
    static QString TreeText(const TrmTreeNonViewNode *node, int column);
    static QString ListText(const TSavedData *data, int column);
    static constexpr int TreeColumns = 5, ListColumns = 6;

    // The full path of every save at or below a node of a shown or model tree
    // (a folder, activity or month stands for every save below it).
    static void CollectFiles(const TrmTreeNonViewNode *node, QStringList &paths);
    // The full path of a file node's or list entry's save.
    static QString FileOf(const TSavedData *data);

    // Deletes saves after asking (sConsistsDel; into the trash when
    // "deltorecycle" is on). Only files inside the installation are touched.
    // Files that could not be deleted are reported through the prompter in one
    // warning and returned. `asked` is false when the user said no.
    struct DeleteResult
    {
        bool asked = false;
        ShellResult shell;
    };
    DeleteResult DeleteFiles(const QStringList &paths) const;

private:
    struct Scan;
    TSavedData *make();
    void forgetActivities() const;

    QString m_msts;
    TrmTreeNonView m_tree;
    TrmTreeNonView m_shown;
    std::vector<TSavedData *> m_list;
    std::deque<TSavedData> m_owned; // stays in place as it grows
    // route folder (folded) -> the folded base names of its .act files.
    mutable QHash<QString, QStringList> m_activities;
};
