// SPDX-License-Identifier: GPL-3.0-or-later
// velnor-cli consist [--msts DIR] [--json] [--png OUT.png --zoom Z] CONSIST
//
// The statistics of one consist file with every car's data, as the consist
// information window shows them, and optionally its drawn scheme as PNG.
// Formats: README.md, "velnor-cli consist".

#include "cli/commands/commands.h"
#include "cli/commands/consistarg.h"
#include "cli/commands/loadtree.h"

#include "cli/datanode.h"

#include "activity/consists/consistscheme.h"
#include "activity/consists/consistwalker.h"
#include "core/config/appconfigurator.h"
#include "core/msts/mstsvalues.h"
#include "operations/consists/consiststatistics.h"

#include "render/consistschemepainter.h"

#include <QGuiApplication>

#include <QFileInfo>

namespace cli {

namespace {

const char *const kindNames[CarKindCount] = {"engine", "freight", "carriage", "tender"};

void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addOption({QStringLiteral("png"),
                      QStringLiteral("Also write the drawn scheme as a PNG image."),
                      QStringLiteral("OUT.png")});
    parser.addOption({QStringLiteral("zoom"),
                      QStringLiteral("Scale of the image in pixels per metre, 1 to 15 "
                                     "(default: the scheme window's)."),
                      QStringLiteral("Z")});
    parser.addPositionalArgument(QStringLiteral("CONSIST"), QStringLiteral("The consist (.con)."));
}

// Text: "FIELD<TAB>VALUE" lines, then one "car<TAB>..." line per car.
DataNode statData(const QString &file, bool ok, const QString &missing, const TConsistStat &stat)
{
    DataNode report = DataNode::object().lines().keyed();
    report.add(QStringLiteral("file"), file);
    report.add(QStringLiteral("ok"), ok);
    report.add(QStringLiteral("missing"), missing.isEmpty() ? DataNode() : DataNode(missing));
    report.add(QStringLiteral("FLength"), DataNode::numbers(stat.FLength));
    report.add(QStringLiteral("FWeight"), DataNode::numbers(stat.FWeight));
    report.add(QStringLiteral("FCount"), DataNode::numbers(stat.FCount));
    report.add(QStringLiteral("FAxes"), DataNode::numbers(stat.FAxes));
    report.add(QStringLiteral("FSchema"), stat.FSchema);
    report.add(QStringLiteral("FDurability"), stat.FDurability);
    report.add(QStringLiteral("FMaxVelocity"), stat.FMaxVelocity);
    report.add(QStringLiteral("FMaxAcceleration"), stat.FMaxAcceleration);
    DataNode &cars = report.add(QStringLiteral("WagonData"), DataNode::list().lines())
                         .label(QStringLiteral("car"));
    for (const TWagonInfo &car : std::as_const(stat.WagonData)) {
        DataNode &c = cars.append(DataNode::object());
        c.add(QStringLiteral("Name"), car.Name);
        c.add(QStringLiteral("ftype"), int(car.ftype))
            .text(QLatin1String(
                kindNames[car.ftype < CarKindCount ? int(car.ftype) : int(ckFreight)]));
        c.add(QStringLiteral("Len"), car.Len);
        c.add(QStringLiteral("Width"), car.Width);
        c.add(QStringLiteral("Height"), car.Height);
        c.add(QStringLiteral("Weight"), car.Weight);
        c.add(QStringLiteral("Axes"), car.Axes);
        c.add(QStringLiteral("Flip"), car.Flip).text(car.Flip ? QStringLiteral("flip") : QString());
    }
    return report;
}

} // namespace

static int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    const bool png = parser.isSet(QStringLiteral("png"));
    double zoom = AppConfig.Ini().readFloat(IniSections::graphWindow(), QStringLiteral("zoom"),
                                            scheme::DefaultZoom);
    if (parser.isSet(QStringLiteral("zoom"))) {
        bool ok = false;
        zoom = parser.value(QStringLiteral("zoom")).toDouble(&ok);
        if (!ok || zoom < 1.0 || zoom > 15.0)
            return context.fail(ExitUsage, QStringLiteral("--zoom takes a number from 1 to 15"));
        if (!png)
            return context.fail(ExitUsage, QStringLiteral("--zoom goes with --png"));
    }
    if (png && !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return context.fail(ExitUsage, QStringLiteral("drawing is not available in this program"));

    QString file, msts;
    if (!consistArgument(context, context.argument(0), &file, &msts))
        return ExitUsage;

    TConsistStatOptions options;
    options.tell = false;
    TConsistStatResult result;
    {
        const ParseErrorsToStderr reporter;
        result = ConsistStatistics(msts, file, options);
    }
    if (!result.convertError.isEmpty())
        return context.fail(ExitProblems, result.convertError);
    const bool ok = result.complete;
    const TConsistStat &stat = result.stat;

    context.report(statData(file, ok, result.missing, stat));

    if (png) {
        if (!ok)
            return context.fail(ExitProblems,
                                QStringLiteral("no scheme written: the consist is incomplete"));
        const QString out = QFileInfo(parser.value(QStringLiteral("png"))).absoluteFilePath();
        QString error;
        if (!render::saveConsistSchemePng(stat.WagonData, scheme::positionOfZoom(zoom), out,
                                          &error)) {
            errLine(out + QStringLiteral(": ") + error);
            return ExitUsage;
        }
    }
    return ok ? ExitOk : ExitProblems;
}

const Command consistCommand{
    .name = QStringLiteral("consist"),
    .description = QStringLiteral(
        R"(Prints the statistics of a consist file: per car kind (engine, freight,
carriage, tender) the number of cars, their length, mass and axles, the
durability, top speed and acceleration, the scheme and every car.
CONSIST is a file, or a consist name in TRAINS/CONSISTS.
Exit 1 when a file is missing or unreadable or a value is no number.)"),
    .summary = QStringLiteral("Statistics and scheme of a consist"),
    .arity = consistArity(),
    .unreadableContent = ExitProblems,
    .declare = declare,
    .run = run};

} // namespace cli
