// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli trainsets [--json] [--all] [--usage]
//
// The rows of the rolling-stock manager. Text: the window's copy text, one
// line per folder. Formats: README.md, "velnor-cli trainsets".

#include "cli/commands/commands.h"
#include "cli/commands/usagearg.h"

#include "cli/datanode.h"

#include "core/config/appconfigurator.h"
#include "core/msts/mstspaths.h"
#include "operations/trainsets/trainsetscan.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addOption({QStringLiteral("all"), sCliTrainsetsOptAll});
    parser.addOption({QStringLiteral("usage"), sCliOptUsage});
}

} // namespace

static int run(Context &context)
{
    // Without --all, folders whose AnyFile flag is false are skipped.
    const bool all = context.parser.isSet(QStringLiteral("all"));
    std::shared_ptr<const TUsageIndex> usage;
    // The usage index is obtained only with --usage, since it covers every activity of the
    // installation.
    if (context.parser.isSet(QStringLiteral("usage")))
        usage = installationUsage();
    // Each row's name is joined to this folder with a slash to ask which activities use that
    // folder.
    const QString folder = trainsetFolderOf(AppConfig.MSTSDir);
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
        if (usage) {
            const int activities =
                int(usage->activitiesUsingFolder(folder + u'/' + row.Name).size());
            r.add(QStringLiteral("activities"), activities);
            // With --usage the text line is the window's copy line followed by a tab and the count
            // of activities.
            r.text(trainsetCopyLine(row) + u'\t' + QString::number(activities));
        } else {
            // The JSON always has an "activities" key, which is null when --usage is not given.
            r.add(QStringLiteral("activities"), DataNode());
            r.text(trainsetCopyLine(row));
        }
    }
    context.report(report);
    return ExitOk;
}

const Command trainsetsCommand =
    Command(QStringLiteral("trainsets"), {0, 0}, declare, run).needingInstallation();

} // namespace cli
