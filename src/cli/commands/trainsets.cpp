// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli trainsets [--json] [--all]
//
// The rows of the rolling-stock manager. Text: the window's copy text, one
// line per folder. Formats: README.md, "velnor-cli trainsets".

#include "cli/commands/commands.h"

#include "cli/datanode.h"

#include "core/config/appconfigurator.h"
#include "operations/trainsets/trainsetscan.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    parser.addOption(
        {QStringLiteral("all"), QStringLiteral("Also the folders without an .eng or .wag file.")});
    addJsonOption(parser);
}

} // namespace

static int run(Context &context)
{
    const bool all = context.parser.isSet(QStringLiteral("all"));
    DataNode report = DataNode::list().lines();
    for (const TTrainsetData &row : scanTrainsets(AppConfig.MSTSDir, trainsetDisplayNames())) {
        if (!all && !row.AnyFile)
            continue;
        DataNode &r = report.append(DataNode::object());
        r.add(QStringLiteral("Name"), row.Name);
        r.add(QStringLiteral("MapText"), row.MapText);
        r.add(QStringLiteral("Size"), double(row.Size));
        r.add(QStringLiteral("TotalFiles"), double(row.TotalFiles));
        r.add(QStringLiteral("EngFiles"), double(row.EngFiles));
        r.add(QStringLiteral("WagFiles"), double(row.WagFiles));
        r.add(QStringLiteral("AnyFile"), row.AnyFile);
        r.text(trainsetCopyLine(row));
    }
    context.report(report);
    return ExitOk;
}

const Command trainsetsCommand{
    .name = QStringLiteral("trainsets"),
    .needsInstallation = true,
    .description = QStringLiteral(
        R"(Lists the folders of TRAINS/TRAINSET as the rolling-stock manager shows them:
display name from the database, size and counts. Text: "1" or "0" (an .eng
or .wag file directly inside), a tab, the folder and " — " with the display
name when known. Without --all only folders with such a file are listed.)"),
    .summary = QStringLiteral("List the rolling-stock folders with sizes and counts"),
    .arity = {0, 0},
    .declare = declare,
    .run = run};

} // namespace cli
