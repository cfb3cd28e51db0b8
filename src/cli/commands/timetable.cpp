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
    parser.addPositionalArgument(QStringLiteral("ACTIVITY"),
                                 QStringLiteral("The activity file (.act)."));
    parser.addPositionalArgument(QStringLiteral("SERVICE"),
                                 QStringLiteral("A service of the activity's traffic."),
                                 QStringLiteral("[SERVICE]"));
}

DataNode jsonOf(const QString &activity, const QString &service, bool player,
                const TTimeTableList &table)
{
    DataNode report = DataNode::object();
    report.add(QStringLiteral("activity"), activity);
    report.add(QStringLiteral("service"), service);
    report.add(QStringLiteral("player"), player);
    DataNode &rows = report.add(QStringLiteral("rows"), DataNode::list());
    for (int i = 0; i < table.size(); ++i) {
        const TTimeTable &r = table.at(i);
        DataNode &row = rows.append(DataNode::object());
        row.add(QStringLiteral("ID"), r.ID);
        row.add(QStringLiteral("ArrivalTime"), r.ArrivalTime);
        row.add(QStringLiteral("DepartTime"), r.DepartTime);
        row.add(QStringLiteral("SkipCount"), r.SkipCount);
        row.add(QStringLiteral("DistanceDownPath"), r.DistanceDownPath);
        row.add(QStringLiteral("PlatformID"), r.PlatformID);
        row.add(QStringLiteral("PlatformName"), r.PlatformName);
        row.add(QStringLiteral("Station"), r.Station);
        row.add(QStringLiteral("cells"), DataNode::textList(timeTableCells(table, i)));
    }
    return report;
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
    std::optional<TTimeTableList> table;
    {
        // The track items and the traffic file are read now.
        const ParseErrorsToStderr reporter;
        table = named ? source.builder.ServiceTimeTable(service) : source.builder.PlayerTimeTable();
    }
    if (!table)
        return ExitProblems;
    return reportTable(
        context, [&](const QString &lineEnd) { return timeTableCsv(*table, lineEnd); },
        [&] { return jsonOf(source.activity, service, player, *table); });
}

const Command timetableCommand{
    .name = QStringLiteral("timetable"),
    .description = QStringLiteral(
        R"(Prints the timetable of SERVICE (as the activity's traffic names it), or of
the player's service, as the timetable window shows it: the column titles,
then one line per stop, fields separated by ';'. Warnings go to stderr.
Exit 1 when no timetable can be made.)"),
    .summary = QStringLiteral("Timetable of a service of an activity"),
    .arity = {1, 2, QStringLiteral("give an activity file and at most one service")},
    .declare = declare,
    .run = run};

} // namespace cli
