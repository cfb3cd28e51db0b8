// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli consists [--msts DIR] [--json] [--broken] [--no-stats] [--usage]
//
// The consist manager's rows in list order. Formats: README.md,
// "velnor-cli consists".

#include "cli/commands/commands.h"
#include "cli/commands/loadtree.h"
#include "cli/commands/usagearg.h"

#include "cli/datanode.h"

#include "core/config/appconfigurator.h"
#include "core/i18n/messages.h"
#include "operations/consists/consistlist.h"

namespace cli {

namespace {

void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addOption({QStringLiteral("broken"), sCliConsistsOptBroken});
    parser.addOption({QStringLiteral("no-stats"), sCliConsistsOptNoStats});
    parser.addOption({QStringLiteral("usage"), sCliOptUsage});
}

// activities: how many use the consist, or -1 when not asked (null).
DataNode rowData(const TConsistData &item, bool withStat, int activities)
{
    DataNode row = DataNode::object();
    row.add(QStringLiteral("FileName"), item.FileName);
    row.add(QStringLiteral("Path"), item.Path);
    row.add(QStringLiteral("Broken"), item.Broken);
    row.add(QStringLiteral("Size"), double(item.Size));
    if (withStat) {
        row.add(QStringLiteral("Count"), item.Stat.totalCount());
        row.add(QStringLiteral("Length"), item.Stat.totalLength());
        row.add(QStringLiteral("Mass"), item.Stat.totalWeight());
        row.add(QStringLiteral("Axles"), item.Stat.totalAxes());
        row.add(QStringLiteral("Scheme"), item.Stat.FSchema);
    } else {
        for (const char *key : {"Count", "Length", "Mass", "Axles", "Scheme"})
            row.add(QLatin1String(key), DataNode());
    }
    row.add(QStringLiteral("activities"), activities < 0 ? DataNode() : DataNode(activities));
    return row;
}

} // namespace

static int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    const bool withStat = !parser.isSet(QStringLiteral("no-stats"));
    TConsistList list;
    {
        const ParseErrorsToStderr reporter;
        list.refresh(AppConfig.MSTSDir, withStat);
    }
    list.setShowBroken(parser.isSet(QStringLiteral("broken")));
    // Why a listed name cannot be read, as a parse error would say it.
    for (const auto &item : list.all())
        if (!item->NameProblem.isEmpty())
            errLine(item->NameProblem);

    std::shared_ptr<const TUsageIndex> usage;
    if (parser.isSet(QStringLiteral("usage")))
        usage = installationUsage();
    auto activities = [&](const TConsistData &item) {
        return usage ? int(usage->activitiesUsing(item.Path).size()) : -1;
    };

    const bool json = context.json();
    // The hidden figure columns are left out of the text.
    const int columns = withStat ? int(ConsistColumnCount) : int(ccSize) + 1;
    DataNode report = DataNode::list().lines();
    bool broken = false;
    int row = 0;
    for (const TConsistData *item : list.shown()) {
        broken = broken || item->Broken;
        if (json) {
            report.append(rowData(*item, withStat, activities(*item)));
        } else {
            DataNode &line = report.append(DataNode::list());
            for (int c = 0; c < columns; ++c)
                line.append(consistColumnText(*item, c, row, withStat));
            // The window marks a broken row by its icon and colour.
            line.append(item->Broken ? sConsistsBroken : QString());
            if (usage)
                line.append(activities(*item));
        }
        ++row;
    }
    context.report(report);
    return broken ? ExitProblems : ExitOk;
}

const Command consistsCommand =
    Command(QStringLiteral("consists"), {0, 0}, declare, run).needingInstallation();

} // namespace cli
