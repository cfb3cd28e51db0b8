// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rolling-stock manager's list without its window: every folder of
// TRAINS/TRAINSET (scanTrainsets), the shown subset (all folders, or only
// those with an .eng or .wag file directly inside), sorting by a column, the
// copy text, the deletion of chosen folders and one backup per folder.

#include "operations/backup/backuprun.h"
#include "operations/deletion/askeddeletion.h"
#include "operations/trainsets/trainsetscan.h"

#include "core/platform/shell.h"
#include "core/platform/sortstate.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TAppConfigurator;

namespace TQuickSort {
// Rolling-stock manager: 1 Name, 2 MapText, 3 Size, 4 TotalFiles,
// 5 EngFiles, 6 WagFiles.
int SortComparerPS(const TTrainsetData &item1, const TTrainsetData &item2, int key);
} // namespace TQuickSort

// The columns of the list, in order.
enum TTrainsetColumn {
    tcNumber = 0,
    tcName,
    tcMapText,
    tcSize,
    tcTotalFiles,
    tcEngFiles,
    tcWagFiles,
    TrainsetColumnCount
};

class TTrainsetList
{
public:
    // Scans <mstsDir>/TRAINS/TRAINSET again (enumeration order; any sort is
    // forgotten, the show-all setting kept). `progress` as for scanTrainsets.
    void refresh(const QString &mstsDir, const TTrainsetNameLookup &lookup,
                 const std::function<void(int done, int total)> &progress = {});
    void clear();

    const std::vector<std::unique_ptr<TTrainsetData>> &all() const { return m_all; }
    // The rows shown, in the full list's order; they point into all().
    const QList<TTrainsetData *> &shown() const { return m_shown; }

    bool showAll() const { return m_showAll; }
    void setShowAll(bool on);

    // Sorts the full list by `column` (1 to 6), flipping that column's
    // direction first (so the first click sorts ascending), and rebuilds the
    // shown rows. Returns whether the order is now ascending.
    bool sortBy(int column);
    // Sorts by a figure the window shows in the column after the list's own
    // (`TrainsetColumnCount`), the same way.
    template <typename Figure>
    bool sortByFigure(Figure figure)
    {
        const bool asc = ::sortByFigure(m_all, m_sort, TrainsetColumnCount, figure);
        rebuildShown();
        return asc;
    }

    // Every folder (also the hidden ones) in the current order, one
    // trainsetCopyLine() per line, each ended by CR LF.
    QString copyText() const;

private:
    void rebuildShown();

    std::vector<std::unique_ptr<TTrainsetData>> m_all;
    QList<TTrainsetData *> m_shown;
    // One more for the window's figure column (sortByFigure).
    SortState m_sort{TrainsetColumnCount + 1};
    bool m_showAll = false;
};

// The text of one cell (row counted from 0 for the "№" column): size in MB
// with sConsistsFileSizeMB, counts "###,###" (0 shows nothing).
QString trainsetColumnText(const TTrainsetData &item, int column, int row);

// Asks sTrainsetDel (with sActDelToRec when `toTrash`) and, on Yes, deletes
// the folders <mstsDir>/TRAINS/TRAINSET/<name> with one shell operation that
// stays inside the installation. The shell reports the folders it could not
// delete; sTrainsetDeleted is shown only when every one is gone. With
// `usage`, the question names the activities that use anything in them.
using TTrainsetDeleteResult = TAskedDeletion;
TTrainsetDeleteResult DeleteTrainsets(const QString &mstsDir, const QStringList &names,
                                      bool toTrash, const TUsageIndex *usage = nullptr);

// What the archive-parameters dialog answered for one folder.
struct TTrainsetBackupChoice
{
    QString dir;
    QString comment;
    bool applyToAll = false;
};
// Asked for a folder (its copy, `multiple` when more than one is backed up);
// no value when the user cancelled, which ends the whole backup.
using TTrainsetBackupAsk =
    std::function<std::optional<TTrainsetBackupChoice>(const TTrainsetData &row, bool multiple)>;

struct TTrainsetBackupReport
{
    QList<TBackupOutcome> outcomes; // one per folder tried, in order
    bool cancelled = false;
};

// One archive per folder of `rows`, in order. The rows are copies taken when
// the backup begins, so a rebuild of the window's list meanwhile changes
// nothing here. Unless "apply to all" was ticked, `ask` is asked for each
// folder; then the same folder and comment serve the rest. A folder that
// cannot be archived is reported (sTrainsetSelDir, sArchCannotCreateDir,
// sArchCannotFindRar, sArchCommentFailed, sArchFailed) and the next one is
// tried. `afterEach` runs after every folder tried with its index in `rows`.
// `now` gives the time of each archive; `stop` ends a running archiver.
TTrainsetBackupReport BackupTrainsets(const TArchiver &archiver, const QString &mstsDir,
                                      const QList<TTrainsetData> &rows,
                                      const TTrainsetBackupAsk &ask,
                                      const TAppConfigurator &config,
                                      const std::function<void(int index)> &afterEach = {},
                                      const std::function<QDateTime()> &now = {},
                                      const std::function<bool()> &stop = {});

// The message box of one backup outcome (nothing for Ok; the plain-archive
// note for a dropped SFX goes to the status instead). Shared by both backups.
void ReportBackupOutcome(const TBackupOutcome &outcome);
