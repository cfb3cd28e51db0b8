// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli timetable [--json] [--csv FILE] ACTIVITY [SERVICE]
//
// The timetable of a service of an activity, of the player's when SERVICE is
// omitted, as the timetable window shows it. Formats: README.md,
// "velnor-cli timetable".

#include "cli/commands/commands.h"
#include "cli/commands/loadtree.h"
#include "cli/commands/tablecommand.h"

#include "cli/datanode.h"

#include "activity/timetables/tablecells.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    declareTableOptions(parser);
    parser.addPositionalArgument(QStringLiteral("SERVICE"), sCliTimetableArgService,
                                 QStringLiteral("[SERVICE]"));
}

const QStringList RowKeys =
    QStringLiteral("ID ArrivalTime DepartTime SkipCount DistanceDownPath PlatformID "
                   "PlatformName Station")
        .split(u' ');

QList<DataNode> valuesOf(const TTimeTable &r)
{
    return {r.ID,         r.ArrivalTime,  r.DepartTime, r.SkipCount, r.DistanceDownPath,
            r.PlatformID, r.PlatformName, r.Station};
}

} // namespace

static int run(Context &context)
{
    const QStringList args = context.arguments();
    TableSource source;
    int code = ExitOk;
    if (!openTableSource(context, args.at(0), source, &code))
        return code;

    const bool named = args.size() == 2;
    const QString service = named ? args.at(1) : source.builder.playerServiceName();
    const bool player = !named || source.builder.isPlayerService(service);
    // The track items and the traffic file are read now.
    return makeAndReportTable<TTimeTableList>(
        context,
        [&] {
            return named ? source.builder.ServiceTimeTable(service)
                         : source.builder.PlayerTimeTable();
        },
        timeTableCsv,
        [&](const TTimeTableList &table) {
            return tableJson(
                source.activity, service, {{QStringLiteral("player"), player}}, RowKeys,
                table.size(), [&](qsizetype i) { return valuesOf(table.at(i)); },
                [&](qsizetype i) { return timeTableCells(table, int(i)); });
        });
}

const Command timetableCommand =
    Command(QStringLiteral("timetable"), {1, 2, &sCliTimetableArity}, declare, run);

} // namespace cli
