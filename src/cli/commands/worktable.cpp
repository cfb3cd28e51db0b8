// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli worktable [--json] [--csv FILE] ACTIVITY
//
// The player's work table of an activity, as the work-table window shows it.
// Formats: README.md, "velnor-cli worktable".

#include "cli/commands/commands.h"
#include "cli/commands/loadtree.h"
#include "cli/commands/tablecommand.h"

#include "cli/datanode.h"

#include "activity/timetables/tablecells.h"
#include "core/msts/mstsvalues.h"

namespace cli {

namespace {

// Indexed by a work-table row's TaskType in valuesOf, so the names must follow that value's
// numbering; the JSON shows the name in place of the number.
const char *const taskTypeNames[TaskTypeCount] = {
    "ttEventTypeAllStops",      "ttEventTypePickUpPassengers",
    "ttEventTypePickUp",        "ttEventTypeReachSpeed",
    "ttEventTypePickUpWagons",  "ttEventTypeDropOffWagonsAtLocation",
    "ttEventTypeAssembleTrain", "ttEventTypeAssembleTrainAtLocation"};
// Indexed by a row's Outcomes in valuesOf, in the same way as the task types above.
const char *const taskResultNames[TaskResultCount] = {"trNothing",
                                                      "trIncActLevel",
                                                      "trDecActLevel",
                                                      "trActivateEvent",
                                                      "trRestoreActLevel",
                                                      "trDisplayMessage",
                                                      "trPlaySound",
                                                      "trActivitySuccess",
                                                      "trActivityFail",
                                                      "trStartIgnoringSpeedLimits",
                                                      "trStopIgnoringSpeedLimits"};

// The command has only the options every table command shares; the single ACTIVITY argument is
// checked by the dispatcher against the arity given in worktableCommand.
void declare(QCommandLineParser &parser)
{
    declareTableOptions(parser);
}

// The JSON keys of one row, paired by position with the twelve values valuesOf returns, so both
// lists must keep the same order and length.
const QStringList RowKeys =
    QStringLiteral("TaskType Outcomes ActLevel ID StationStop PlatformName Station ActionName "
                   "Reversable Speed TaskText TaskResult")
        .split(u' ');

// One row's values for the JSON report: TaskType and Outcomes become their names from the tables
// above, and the other fields go in as DataNode scalars.
QList<DataNode> valuesOf(const TWorkTable &w)
{
    return {QString::fromLatin1(taskTypeNames[w.TaskType]),
            QString::fromLatin1(taskResultNames[w.Outcomes]),
            w.ActLevel,
            w.ID,
            w.StationStop,
            w.PlatformName,
            w.Station,
            w.ActionName,
            w.Reversable,
            w.Speed,
            w.TaskText,
            w.TaskResult};
}

} // namespace

// Opens the activity, finds the player's service, and lets makeAndReportTable build that service's
// work table and report it as text, CSV (workTableCsv) or JSON.
static int run(Context &context)
{
    TableSource source;
    int code = ExitOk;
    // When the activity cannot be opened, openTableSource has already set the exit code that is
    // returned here.
    if (!openTableSource(context, context.argument(0), source, &code))
        return code;
    // Read once, because both the table-building lambda and the JSON header use it.
    const QString service = source.builder.playerServiceName();
    // The track items are read now.
    return makeAndReportTable<TWorkTableList>(
        context, [&] { return source.builder.ServiceWorkTable(service); }, workTableCsv,
        [&](const TWorkTableList &table) {
            // Each row index gives both its JSON values and its text cells; workTableCells takes
            // the index as int.
            return tableJson(
                source.activity, service, {}, RowKeys, table.size(),
                [&](qsizetype i) { return valuesOf(table.at(i)); },
                [&](qsizetype i) { return workTableCells(table, int(i)); });
        });
}

// Exactly one positional argument; any other count prints sCliArityOneActivity with the help.
const Command worktableCommand =
    Command(QStringLiteral("worktable"), {1, 1, &sCliArityOneActivity}, declare, run);

} // namespace cli
