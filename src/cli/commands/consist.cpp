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
#include "core/i18n/messages.h"
#include "core/msts/mstsvalues.h"
#include "operations/consists/consiststatistics.h"

#include "render/consistschemepainter.h"

#include <QGuiApplication>

#include <QFileInfo>

#include <cmath>

namespace cli {

namespace {

const char *const kindNames[CarKindCount] = {"engine", "freight", "carriage", "tender"};

// Registers --json, --png OUT.png, --zoom Z and the consist as the one positional argument.
void declare(QCommandLineParser &parser)
{
    addJsonOption(parser);
    parser.addOption({QStringLiteral("png"), sCliConsistOptPng, QStringLiteral("OUT.png")});
    parser.addOption({QStringLiteral("zoom"), sCliConsistOptZoom, QStringLiteral("Z")});
    parser.addPositionalArgument(QStringLiteral("CONSIST"), sCliConsistArgConsist);
}

// A figure: rounded to 6 decimals in JSON (sums of lengths read from files
// carry binary noise), shown as the information window shows it in text.
DataNode figure(double value, const QString &shown)
{
    // Rounding to six places: 12.3456789 becomes 12345678.9, rounds to 12345679, and gives
    // 12.345679 again.
    DataNode node(std::round(value * 1e6) / 1e6);
    node.text(shown);
    return node;
}

DataNode metres(double value)
{
    // The text form uses the same length format as the information window, and tonnes() does the
    // same for weights.
    return figure(value, fmt(sConStatEdiLength, value));
}
DataNode tonnes(double value)
{
    return figure(value, fmt(sConStatEdiWeight, value));
}

// Turns each value of a fixed array into its figure with the given formatter, keeping the order of
// the values.
template <typename Array> DataNode figures(const Array &values, DataNode (*shown)(double))
{
    DataNode node = DataNode::list();
    for (const double v : values)
        node.append(shown(v));
    return node;
}

// Text: "FIELD<TAB>VALUE" lines, then one "car<TAB>..." line per car.
DataNode statData(const QString &file, bool ok, const QString &missing, const TConsistStat &stat)
{
    // Keyed text prints each field's name before its value, which gives the "FIELD<TAB>VALUE"
    // lines.
    DataNode report = DataNode::object().lines().keyed();
    report.add(QStringLiteral("file"), file);
    report.add(QStringLiteral("ok"), ok);
    // null in JSON when nothing is missing.
    report.add(QStringLiteral("missing"), missing.isEmpty() ? DataNode() : DataNode(missing));
    report.add(QStringLiteral("FLength"), figures(stat.FLength, metres));
    report.add(QStringLiteral("FWeight"), figures(stat.FWeight, tonnes));
    report.add(QStringLiteral("FCount"), DataNode::numbers(stat.FCount));
    report.add(QStringLiteral("FAxes"), DataNode::numbers(stat.FAxes));
    report.add(QStringLiteral("FSchema"), stat.FSchema);
    report.add(
        QStringLiteral("FDurability"),
        figure(stat.FDurability, fmt(sConStatEdiDurab, stat.FDurability, stat.FDurability / 9.8)));
    report.add(QStringLiteral("FMaxVelocity"),
               figure(stat.FMaxVelocity, fmt(sConStatEdiVeloc, stat.FMaxVelocity)));
    report.add(QStringLiteral("FMaxAcceleration"),
               figure(stat.FMaxAcceleration,
                      fmt(sConStatEdiAccel, stat.FMaxAcceleration, stat.FMaxAcceleration / 9.8)));
    // Each car line is labelled "car" in text.
    DataNode &cars = report.add(QStringLiteral("WagonData"), DataNode::list().lines())
                         .label(QStringLiteral("car"));
    for (const TWagonInfo &car : std::as_const(stat.WagonData)) {
        DataNode &c = cars.append(DataNode::object());
        c.add(QStringLiteral("Name"), car.Name);
        c.add(QStringLiteral("ftype"), int(car.ftype))
            .text(QLatin1String(
                kindNames[car.ftype < CarKindCount ? int(car.ftype) : int(ckFreight)]));
        c.add(QStringLiteral("Len"), metres(car.Len));
        c.add(QStringLiteral("Width"), metres(car.Width));
        c.add(QStringLiteral("Height"), metres(car.Height));
        c.add(QStringLiteral("Weight"), tonnes(car.Weight));
        c.add(QStringLiteral("Axes"), car.Axes);
        // The text shows "flip" only for flipped cars and nothing otherwise.
        c.add(QStringLiteral("Flip"), car.Flip).text(car.Flip ? QStringLiteral("flip") : QString());
    }
    return report;
}

} // namespace

static int run(Context &context)
{
    const QCommandLineParser &parser = context.parser;
    const bool png = parser.isSet(QStringLiteral("png"));
    // The zoom defaults to the one stored in the graph window's ini section.
    double zoom = AppConfig.Ini().readFloat(IniSections::graphWindow(), QStringLiteral("zoom"),
                                            scheme::DefaultZoom);
    if (parser.isSet(QStringLiteral("zoom"))) {
        // --zoom is checked against the zoom range given by the minimum and maximum positions. An
        // out-of-range value ends with ExitUsage before the check that --png is set.
        const std::optional<double> given =
            context.number(QStringLiteral("zoom"), scheme::zoomOfPosition(scheme::MinZoomPosition),
                           scheme::zoomOfPosition(scheme::MaxZoomPosition), false);
        if (!given)
            return ExitUsage;
        zoom = *given;
        if (!png)
            return context.fail(ExitUsage, sCliZoomWithPng);
    }
    // Drawing the PNG needs a GUI application instance. Under a plain core application, --png is a
    // usage error.
    if (png && !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return context.fail(ExitUsage, sCliNoDrawing);

    QString file, msts;
    if (!consistArgument(context, context.argument(0), &file, &msts))
        return ExitUsage;

    TConsistStatOptions options;
    // tell is false.
    options.tell = false;
    TConsistStatResult result;
    {
        // Parse errors are sent to stderr while the statistics are collected.
        const ParseErrorsToStderr reporter;
        result = ConsistStatistics(msts, file, options);
    }
    // A convert error ends the command before anything is reported.
    if (!result.convertError.isEmpty())
        return context.fail(ExitProblems, result.convertError);
    const bool ok = result.complete;
    const TConsistStat &stat = result.stat;

    // The statistics are printed even when the consist is incomplete, and before any PNG is drawn.
    context.report(statData(file, ok, result.missing, stat));

    if (png) {
        // An incomplete consist gets no scheme, and the exit code is ExitProblems.
        if (!ok)
            return context.fail(ExitProblems, sCliNoScheme);
        const QString out = QFileInfo(parser.value(QStringLiteral("png"))).absoluteFilePath();
        QString error;
        // The painter takes a zoom position, so the zoom is turned back into one.
        if (!render::saveConsistSchemePng(stat.WagonData, scheme::positionOfZoom(zoom), out,
                                          &error)) {
            errLine(out + QStringLiteral(": ") + error);
            return ExitUsage;
        }
    }
    // An incomplete consist still counts as a problem when no PNG was asked for.
    return ok ? ExitOk : ExitProblems;
}

const Command consistCommand = Command(QStringLiteral("consist"), consistArity(), declare, run);

} // namespace cli
