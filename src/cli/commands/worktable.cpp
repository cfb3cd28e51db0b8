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

const char *const taskTypeNames[TaskTypeCount] = {
    "ttEventTypeAllStops",      "ttEventTypePickUpPassengers",
    "ttEventTypePickUp",        "ttEventTypeReachSpeed",
    "ttEventTypePickUpWagons",  "ttEventTypeDropOffWagonsAtLocation",
    "ttEventTypeAssembleTrain", "ttEventTypeAssembleTrainAtLocation"};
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

void declare(QCommandLineParser &parser)
{
    declareTableOptions(parser);
    parser.addPositionalArgument(QStringLiteral("ACTIVITY"),
                                 QStringLiteral("The activity file (.act)."));
}

DataNode jsonOf(const QString &activity, const QString &service, const TWorkTableList &table)
{
    DataNode report = DataNode::object();
    report.add(QStringLiteral("activity"), activity);
    report.add(QStringLiteral("service"), service);
    DataNode &rows = report.add(QStringLiteral("rows"), DataNode::list());
    for (int i = 0; i < table.size(); ++i) {
        const TWorkTable &w = table.at(i);
        DataNode &row = rows.append(DataNode::object());
        row.add(QStringLiteral("TaskType"), QString::fromLatin1(taskTypeNames[w.TaskType]));
        row.add(QStringLiteral("Outcomes"), QString::fromLatin1(taskResultNames[w.Outcomes]));
        row.add(QStringLiteral("ActLevel"), w.ActLevel);
        row.add(QStringLiteral("ID"), w.ID);
        row.add(QStringLiteral("StationStop"), w.StationStop);
        row.add(QStringLiteral("PlatformName"), w.PlatformName);
        row.add(QStringLiteral("Station"), w.Station);
        row.add(QStringLiteral("ActionName"), w.ActionName);
        row.add(QStringLiteral("Reversable"), w.Reversable);
        row.add(QStringLiteral("Speed"), w.Speed);
        row.add(QStringLiteral("TaskText"), w.TaskText);
        row.add(QStringLiteral("TaskResult"), w.TaskResult);
        row.add(QStringLiteral("cells"), DataNode::textList(workTableCells(table, i)));
    }
    return report;
}

} // namespace

static int run(Context &context)
{
    TableSource source;
    int code = ExitOk;
    if (!openTableSource(context, context.argument(0), source, &code))
        return code;
    const QString service = source.builder.playerServiceName();
    std::optional<TWorkTableList> table;
    {
        // The track items are read now.
        const ParseErrorsToStderr reporter;
        table = source.builder.ServiceWorkTable(service);
    }
    if (!table)
        return ExitProblems;
    return reportTable(
        context, [&](const QString &lineEnd) { return workTableCsv(*table, lineEnd); },
        [&] { return jsonOf(source.activity, service, *table); });
}

const Command worktableCommand{
    .name = QStringLiteral("worktable"),
    .description = QStringLiteral(
        R"(Prints the player's work table of an activity as the work-table window
shows it: the column titles, then one line per task, fields separated by
';'. Warnings go to stderr. Exit 1 when no work table can be made.)"),
    .summary = QStringLiteral("The player's work table of an activity"),
    .arity = {1, 1, QStringLiteral("give exactly one activity file")},
    .declare = declare,
    .run = run};

} // namespace cli
