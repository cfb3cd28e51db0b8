// velnor-cli consist [--msts DIR] [--json] [--png OUT.png --zoom Z] CONSIST
//
// The statistics of one consist file with every car's data, as the consist
// information window shows them, and optionally its drawn scheme as PNG.
// Formats: README.md, "velnor-cli consist".

#include "clicommand.h"

#include "activity/consists/consistscheme.h"
#include "activity/consists/consistwalker.h"
#include "core/config/appconfigurator.h"
#include "core/msts/mstsvalues.h"
#include "core/platform/pathresolver.h"
#include "text/simisaparser.h"

#ifdef VELNOR_HAVE_RENDER
#include "render/consistschemepainter.h"

#include <QGuiApplication>
#endif

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Indexed by car kind in the order engine, freight, carriage, tender; CarKindCount sizes it.
const char *const kindNames[CarKindCount] = {"engine", "freight", "carriage", "tender"};

QString number(double v)
{
    // 'g' with the shortest round-trip precision, so 12.5 prints as 12.5 and 3.0 as 3.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

template <typename Array> QJsonArray jsonArray(const Array &a)
{
    QJsonArray result;
    // Each element is converted to double, the number type QJsonArray stores, so integer counts go
    // through the same path.
    for (const auto v : a)
        result.append(double(v));
    return result;
}

template <typename Array> QString textArray(const Array &a)
{
    QStringList parts;
    for (const auto v : a)
        parts.append(number(double(v)));
    // Values are joined with tabs, so a text line stays key, tab, then the tab-separated values.
    return parts.join(u'\t');
}

// The consist as given, else by name in TRAINS/CONSISTS ("hb_mixed" finds
// TRAINS/CONSISTS/hb_mixed.con). Empty when there is none.
QString findConsist(const QString &given, const QString &msts)
{
    // Tries the name as given, then TRAINS/CONSISTS/<name>, then that with .con appended; the
    // first that resolves to a file wins. With no installation only the given path is tried.
    QStringList candidates{given};
    if (!msts.isEmpty()) {
        const QString dir = msts + QStringLiteral("/TRAINS/CONSISTS/");
        candidates << dir + given << dir + given + QStringLiteral(".con");
    }
    for (const QString &c : std::as_const(candidates)) {
        const PathLookup found = lookupPath(c);
        if (found.kind == PathKind::File)
            return QFileInfo(found.path).absoluteFilePath();
    }
    return QString();
}

// The installation a consist lies in when it sits in .../TRAINS/CONSISTS.
QString mstsOfConsist(const QString &consist)
{
    // The consist's folder must be named CONSISTS and its parent TRAINS, in any letter case, and
    // the folder above TRAINS is returned; a consist anywhere else gives an empty string.
    QDir dir = QFileInfo(consist).dir();
    if (dir.dirName().compare(QLatin1String("CONSISTS"), Qt::CaseInsensitive) != 0 || !dir.cdUp())
        return QString();
    if (dir.dirName().compare(QLatin1String("TRAINS"), Qt::CaseInsensitive) != 0 || !dir.cdUp())
        return QString();
    return dir.absolutePath();
}

int runConsist(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints the statistics of a consist file: per car kind (engine, freight,\n"
        "carriage, tender) the number of cars, their length, mass and axles, the\n"
        "durability, top speed and acceleration, the scheme and every car.\n"
        "CONSIST is a file, or a consist name in TRAINS/CONSISTS.\n"
        "Exit 1 when a file is missing or unreadable or a value is no number."));
    cli::addCommonOptions(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON instead of text.")});
    parser.addOption({QStringLiteral("png"),
                      QStringLiteral("Also write the drawn scheme as a PNG image."),
                      QStringLiteral("OUT.png")});
    parser.addOption({QStringLiteral("zoom"),
                      QStringLiteral("Scale of the image in pixels per metre, 1 to 15 "
                                     "(default: the scheme window's)."),
                      QStringLiteral("Z")});
    parser.addPositionalArgument(QStringLiteral("CONSIST"), QStringLiteral("The consist (.con)."));
    int code = cli::ExitOk;
    if (!cli::parseArgs(parser, args, &code) || !cli::initCommon(parser, &code))
        return code;
    QString argument;
    if (!cli::singleArgument(parser, QStringLiteral("consist"), QStringLiteral("consist"), &argument))
        return cli::ExitUsage;

    const bool png = parser.isSet(QStringLiteral("png"));
    // The default zoom is the scheme window's saved value, or scheme::DefaultZoom when none is
    // stored.
    double zoom = AppConfig.Ini().readFloat(IniSections::graphWindow(), QStringLiteral("zoom"),
                                            scheme::DefaultZoom);
    if (parser.isSet(QStringLiteral("zoom"))) {
        bool ok = false;
        zoom = parser.value(QStringLiteral("zoom")).toDouble(&ok);
        // A value that is not a number or lies outside 1 to 15 is rejected: 0.5 and 16 fail, 1 and
        // 15 pass.
        if (!ok || zoom < 1.0 || zoom > 15.0) {
            cli::errLine(QStringLiteral("consist: --zoom takes a number from 1 to 15"));
            return cli::ExitUsage;
        }
        // --zoom without --png is refused only after the value is checked, so a bad value reports
        // the range error first.
        if (!png) {
            cli::errLine(QStringLiteral("consist: --zoom goes with --png"));
            return cli::ExitUsage;
        }
    }
#ifdef VELNOR_HAVE_RENDER
    // Drawing needs a GUI application object; with a core-only one, --png is refused before any
    // work.
    if (png && !qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        cli::errLine(QStringLiteral("consist: drawing is not available in this program"));
        return cli::ExitUsage;
    }
#else
    // Without render support --png is refused outright.
    if (png) {
        cli::errLine(QStringLiteral("consist: this velnor-cli was built without drawing"));
        return cli::ExitUsage;
    }
#endif

    const QString given = QDir::fromNativeSeparators(argument);
    // AppConfig.MSTSDir may still be empty here, in which case only the given path is tried.
    const QString file = findConsist(given, AppConfig.MSTSDir);
    if (file.isEmpty()) {
        cli::errLine(argument + QStringLiteral(": no such consist"));
        return cli::ExitUsage;
    }
    QString msts = AppConfig.MSTSDir;
    // The installation falls back to the one the consist's folders imply.
    if (msts.isEmpty())
        msts = mstsOfConsist(file);
    if (msts.isEmpty()) {
        cli::errLine(QStringLiteral("consist: no MSTS installation (use --msts DIR)"));
        return cli::ExitUsage;
    }

    TConsistWalker walker;
    walker.setMstsDir(msts);
    QString missing;
    // Only the first missing trainset path is kept; later ones are ignored.
    walker.CallbackTrainsetMissing = [&missing](const QString &path) {
        if (missing.isEmpty())
            missing = path;
    };
    TConsistStat stat;
    bool ok = false;
    try {
        const cli::ParseErrorsToStderr reporter;
        // Parse failures during the statistics go to stderr; the statistics are printed even when
        // ok is false.
        ok = walker.GetStatistics(file, stat, true, false, false);
    } catch (const EConvertError &e) {
        cli::errLine(QStringLiteral("consist: ") + e.message());
        return cli::ExitProblems;
    }

    // The keys keep the statistics' field names; the arrays hold one value for each car kind.
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonObject root;
        root.insert(QStringLiteral("file"), file);
        root.insert(QStringLiteral("ok"), ok);
        // When no file is missing, the key holds JSON null instead of an empty string.
        root.insert(QStringLiteral("missing"), missing.isEmpty() ? QJsonValue() : QJsonValue(missing));
        root.insert(QStringLiteral("FLength"), jsonArray(stat.FLength));
        root.insert(QStringLiteral("FWeight"), jsonArray(stat.FWeight));
        root.insert(QStringLiteral("FCount"), jsonArray(stat.FCount));
        root.insert(QStringLiteral("FAxes"), jsonArray(stat.FAxes));
        root.insert(QStringLiteral("FSchema"), stat.FSchema);
        root.insert(QStringLiteral("FDurability"), stat.FDurability);
        root.insert(QStringLiteral("FMaxVelocity"), stat.FMaxVelocity);
        root.insert(QStringLiteral("FMaxAcceleration"), stat.FMaxAcceleration);
        QJsonArray cars;
        for (const TWagonInfo &car : std::as_const(stat.WagonData)) {
            // JSON gives the car kind as its number, while text mode gives its name.
            cars.append(QJsonObject{{QStringLiteral("Name"), car.Name},
                                    {QStringLiteral("ftype"), int(car.ftype)},
                                    {QStringLiteral("Len"), car.Len},
                                    {QStringLiteral("Width"), car.Width},
                                    {QStringLiteral("Height"), car.Height},
                                    {QStringLiteral("Weight"), car.Weight},
                                    {QStringLiteral("Axes"), car.Axes},
                                    {QStringLiteral("Flip"), car.Flip}});
        }
        root.insert(QStringLiteral("WagonData"), cars);
        cli::out(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
    } else {
        QString text;
        // Each text line is key, tab, value; the whole text is written at once at the end.
        const auto line = [&text](const QString &key, const QString &value) {
            text += key + u'\t' + value + u'\n';
        };
        line(QStringLiteral("file"), file);
        line(QStringLiteral("ok"), ok ? QStringLiteral("true") : QStringLiteral("false"));
        if (!missing.isEmpty())
            line(QStringLiteral("missing"), missing);
        line(QStringLiteral("FLength"), textArray(stat.FLength));
        line(QStringLiteral("FWeight"), textArray(stat.FWeight));
        line(QStringLiteral("FCount"), textArray(stat.FCount));
        line(QStringLiteral("FAxes"), textArray(stat.FAxes));
        line(QStringLiteral("FSchema"), stat.FSchema);
        line(QStringLiteral("FDurability"), number(stat.FDurability));
        line(QStringLiteral("FMaxVelocity"), number(stat.FMaxVelocity));
        line(QStringLiteral("FMaxAcceleration"), number(stat.FMaxAcceleration));
        for (const TWagonInfo &car : std::as_const(stat.WagonData)) {
            // Fields are name, kind, length, width, height, mass, axles and flip; a kind at or
            // beyond CarKindCount is printed as freight, and an unflipped car leaves the last
            // field empty after a trailing tab.
            const QStringList fields{car.Name,
                                     QLatin1String(kindNames[car.ftype < CarKindCount ? int(car.ftype) : int(ckFreight)]),
                                     number(car.Len),
                                     number(car.Width),
                                     number(car.Height),
                                     number(car.Weight),
                                     QString::number(car.Axes),
                                     car.Flip ? QStringLiteral("flip") : QString()};
            line(QStringLiteral("car"), fields.join(u'\t'));
        }
        cli::out(text);
    }

#ifdef VELNOR_HAVE_RENDER
    if (png) {
        // The image is drawn only for a complete consist; the statistics have already been printed
        // by then.
        if (!ok) {
            cli::errLine(QStringLiteral("consist: no scheme written: the consist is incomplete"));
            return cli::ExitProblems;
        }
        // The output path is made absolute, so an error message names the full path.
        const QString out = QFileInfo(parser.value(QStringLiteral("png"))).absoluteFilePath();
        QString error;
        // The zoom in pixels per metre is turned into a scheme position before drawing.
        if (!render::saveConsistSchemePng(stat.WagonData, scheme::positionOfZoom(zoom), out,
                                          &error)) {
            cli::errLine(out + QStringLiteral(": ") + error);
            // A failure to write the image counts as a usage error, not as a problem with the
            // consist.
            return cli::ExitUsage;
        }
    }
#endif
    // The exit code follows ok alone; writing the image does not change it.
    return ok ? cli::ExitOk : cli::ExitProblems;
}

} // namespace

// Registers the command under the name consist during static initialization.
VELNOR_CLI_COMMAND("consist", "Statistics and scheme of a consist", runConsist);
