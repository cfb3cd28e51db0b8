// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/trainsets/trainsetlist.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "core/msts/mstspaths.h"
#include "core/platform/comparers.h"
#include "core/platform/prompter.h"

#include <QDir>

void TTrainsetList::clear()
{
    // m_shown holds raw pointers into m_all's items, so it is emptied first.
    m_shown.clear();
    m_all.clear();
}

void TTrainsetList::refresh(const QString &mstsDir, const TTrainsetNameLookup &lookup,
                            const std::function<void(int, int)> &progress)
{
    clear();
    const QList<TTrainsetData> rows = scanTrainsets(mstsDir, lookup, progress);
    m_all.reserve(size_t(rows.size()));
    // Each row goes on the heap, so the pointers in m_shown stay valid when the vector grows or
    // when sorting moves the unique_ptrs.
    for (const TTrainsetData &row : rows)
        m_all.push_back(std::make_unique<TTrainsetData>(row));
    rebuildShown();
}

void TTrainsetList::setShowAll(bool on)
{
    m_showAll = on;
    rebuildShown();
}

bool TTrainsetList::sortBy(int column)
{
    // Column 0 (№) and out-of-range columns do not sort; they return true and leave both the order
    // and the sort state unchanged.
    if (column <= tcNumber || column >= TrainsetColumnCount)
        return true;
    const bool asc = m_sort.flip(column);
    // Sorting reorders m_all, so the shown rows must be rebuilt to follow the new order.
    TQuickSort::Sort(m_all, TQuickSort::SortComparerPS, column, asc);
    rebuildShown();
    return asc;
}

QString TTrainsetList::copyText() const
{
    QString text;
    // Walks m_all rather than m_shown, so rows hidden by the filter are copied too.
    for (const auto &item : m_all)
        text += trainsetCopyLine(*item) + QStringLiteral("\r\n");
    return text;
}

void TTrainsetList::rebuildShown()
{
    m_shown.clear();
    for (const auto &item : m_all) {
        // A row is shown when show-all is on or when it has an .eng or .wag file.
        if (m_showAll || item->AnyFile)
            m_shown.append(item.get());
    }
}

QString trainsetColumnText(const TTrainsetData &item, int column, int row)
{
    switch (column) {
    // The number comes from the row position passed in, shifted to start at 1, and not from the
    // item itself.
    case tcNumber: return QString::number(row + 1);
    case tcName: return item.Name;
    case tcMapText: return item.MapText;
    case tcSize: return trainsetSizeText(item);
    case tcTotalFiles: return trainsetCountText(item.TotalFiles);
    case tcEngFiles: return trainsetCountText(item.EngFiles);
    case tcWagFiles: return trainsetCountText(item.WagFiles);
    default: return QString();
    }
}

TTrainsetDeleteResult DeleteTrainsets(const QString &mstsDir, const QStringList &names,
                                      bool toTrash, const TUsageIndex *usage)
{
    // With no names, nothing is asked and an empty result is returned.
    if (names.isEmpty())
        return {};
    return DeleteAfterQuestion(
        mstsDir, trainsetFolderOf(mstsDir),
        names, toTrash, fmt(sTrainsetDel, toTrash ? sActDelToRec : QStringLiteral(" ")),
        sTrainsetDeleted, usage);
}

TTrainsetBackupReport BackupTrainsets(const TArchiver &archiver, const QString &mstsDir,
                                      const QList<TTrainsetData> &rows,
                                      const TTrainsetBackupAsk &ask,
                                      const TAppConfigurator &config,
                                      const std::function<void(int)> &afterEach,
                                      const std::function<QDateTime()> &now,
                                      const std::function<bool()> &stop)
{
    TTrainsetBackupReport report;
    TTrainsetBackupChoice choice;
    // After the user ticks "apply to all", `ask` is not called again and the last answer is reused
    // for every remaining folder.
    bool toAll = false;
    for (int i = 0; i < rows.size(); ++i) {
        // The program or the window is being closed: nothing more is started.
        if (stop && stop())
            break;
        const TTrainsetData &row = rows.at(i);
        if (!toAll) {
            const std::optional<TTrainsetBackupChoice> answer = ask(row, rows.size() > 1);
            // Cancelling stops the loop; folders already archived keep their outcomes, and the
            // cancelled folder gets none.
            if (!answer) {
                report.cancelled = true;
                break;
            }
            choice = *answer;
            toAll = choice.applyToAll;
        }
        // The time is taken per folder, so each archive gets its own time.
        const QDateTime when = now ? now() : QDateTime::currentDateTime();
        const TBackupOutcome outcome =
            BackupRun::trainset(archiver, mstsDir, row.Name, row.MapText, choice.dir,
                                choice.comment, config, when, stop);
        // The outcome is recorded even when stop() suppresses its message.
        report.outcomes.append(outcome);
        // An archiver ended because the program closes is not an error to show.
        if (!(stop && stop()))
            ReportBackupOutcome(outcome);
        // Called for every folder that was tried, whether or not its archive succeeded.
        if (afterEach)
            afterEach(i);
    }
    return report;
}

void ReportBackupOutcome(const TBackupOutcome &outcome)
{
    if (outcome.status == TBackupOutcome::Ok)
        return;
    // CommentFileFailed and Failed show an error box; any other status that is not Ok shows a
    // warning.
    const bool error = outcome.status == TBackupOutcome::CommentFileFailed ||
                       outcome.status == TBackupOutcome::Failed;
    prompter()->message(error ? PromptIcon::Error : PromptIcon::Warning,
                        BackupOutcomeText(outcome));
}

int TQuickSort::SortComparerPS(const TTrainsetData &item1, const TTrainsetData &item2, int key)
{
    // Keys 1 to 6 match the TTrainsetColumn values; any other key makes the two items compare
    // equal.
    switch (key) {
    case 1: return compareText(item1.Name, item2.Name);
    case 2: return compareText(item1.MapText, item2.MapText);
    case 3: return compareNumbers(item1.Size, item2.Size);
    case 4: return compareNumbers(item1.TotalFiles, item2.TotalFiles);
    case 5: return compareNumbers(item1.EngFiles, item2.EngFiles);
    case 6: return compareNumbers(item1.WagFiles, item2.WagFiles);
    default: return 0;
    }
}
