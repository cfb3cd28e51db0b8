// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator.h"

#include "simisatext.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <algorithm>

// ---------------------------------------------------------------------------
// SplitMix64 (Steele, Lea, Flood 2014): tiny, fast, and the same everywhere.

quint64 SplitMix64::next()
{
    // Each call advances the state by a fixed increment and mixes the result through two
    // xor-shift-multiply rounds. The state alone decides the sequence, so the same seed and
    // parameters reproduce the same installation.
    quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int SplitMix64::below(int n)
{
    // A zero or negative bound returns 0 without drawing, so the stream does not advance.
    // Otherwise the top 32 bits are multiplied by n and shifted down 32, which lands in [0, n):
    // for n = 10, a top half of 2^31 gives 2^31 * 10 >> 32 = 5.
    if (n <= 0)
        return 0;
    // Multiply-shift keeps the result in range without a biased modulo of
    // any size that matters here.
    return int((next() >> 32) * quint64(n) >> 32);
}

double SplitMix64::unit()
{
    // The top 53 bits of a draw, divided by 2^53, give an evenly spaced double in [0, 1).
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

namespace {

// The Latin-1 conversion suits only the ASCII words; the Cyrillic station names below use
// QStringLiteral instead.
QString s(const char *latin1) { return QString::fromLatin1(latin1); }
QString num(int n) { return QString::number(n); }
// The 64-bit overloads accept wagonUid results and NoSiding without narrowing them.
QString num(qint64 n) { return QString::number(n); }
QString num(quint64 n) { return QString::number(n); }
// Fixed decimals, independent of the locale.
QString fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }
// Zero-pads to the given width in decimal, so padded(7, 4) gives "0007"; a wider number is not
// cut.
QString padded(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// The word lists are function-local statics built on first use. Generated names index into them,
// so reordering or adding words changes the names produced for a given seed.
const QStringList &routeWords()
{
    static const QStringList w = {
        s("Taiga"), s("Uralsk"), s("Northcoast"), s("Moorland"), s("Steppe"), s("Glen"),
        s("Valley"), s("Ridge"), s("Delta"), s("Forest"), s("Lakes"), s("Pass"),
    };
    return w;
}

const QStringList &stationWords()
{
    static const QStringList w = {
        QStringLiteral("Берёзовка"), QStringLiteral("Сосновый Бор"), QStringLiteral("Ключи"),
        QStringLiteral("Заречье"), QStringLiteral("Каменка"), QStringLiteral("Озёрная"),
        s("Ashford"), s("Brookmere"), s("Castleton"), s("Dunmore"), s("Eastgate"),
        s("Fenwick"), s("Greyhaven"), s("Holmfirth"), s("Ivybridge"), s("Kelso"),
    };
    return w;
}

const QStringList &activityWords()
{
    static const QStringList w = {
        s("morning_pass"), s("evening_goods"), s("coal_run"), s("shunting"),
        s("night_mail"), s("timber"), s("local"), s("express"), s("ballast"), s("oil_train"),
    };
    return w;
}

const QStringList &engineWords()
{
    static const QStringList w = {s("VL"), s("TE"), s("CHME"), s("SU"), s("EM"), s("CLASS"), s("DASH")};
    return w;
}

const QStringList &outcomeNames()
{
    static const QStringList w = {
        s("IncActLevel"), s("DecActLevel"), s("ActivateEvent"), s("RestoreActLevel"),
        s("DisplayMessage"), s("ActivitySuccess"), s("ActivityFail"),
        s("StartIgnoringSpeedLimits"), s("StopIgnoringSpeedLimits"),
    };
    return w;
}

const QStringList &eventTypes()
{
    static const QStringList w = {
        s("EventTypeAllStops"), s("EventTypePickUpPassengers"), s("EventTypePickUp"),
        s("EventTypeReachSpeed"), s("EventTypePickUpWagons"),
        s("EventTypeDropOffWagonsAtLocation"), s("EventTypeAssembleTrain"),
        s("EventTypeAssembleTrainAtLocation"),
    };
    return w;
}

// Written as the siding of every wagon in a type-6 event (EventTypeAssembleTrain), in place of a
// siding item ID.
constexpr quint64 NoSiding = 4294967295ULL;

qint64 wagonUid(int consist, int wagon)
{
    // Packs a consist number and a wagon index into one ID. Consist 32769 with wagon 2 gives 1 *
    // 65536 + 2 + 2147483648 = 2147549186; consist 32768 gives 2147483648 + wagon.
    return qint64(consist - 32768) * 65536 + wagon + 2147483648LL;
}

} // namespace

// The random stream is seeded once here, and every later draw depends on all the earlier ones, so
// changing the order of m_rng calls anywhere changes everything generated after that point.
InstallationGenerator::InstallationGenerator(const GenParams &params)
    : m_p(params), m_rng(params.seed)
{
}

QString InstallationGenerator::missingName(const QString &prefix)
{
    // Each invented name counts as one missing reference in the statistics.
    ++m_stats.missingRefs;
    // One counter serves every prefix, so invented names never repeat across kinds: after two
    // missing references, the next "srv" one is "srv_gone_00003".
    return prefix + QStringLiteral("_gone_") + padded(++m_missingCounter, 5);
}

void InstallationGenerator::write(const QString &relPath, const QByteArray &data)
{
    // Once a write has failed, every later write is skipped, so m_error keeps the first failure
    // and run() reports that one.
    if (!m_error.isEmpty())
        return;
    const QString path = m_p.out + u'/' + relPath;
    // The joined path always contains a slash, so the marker file at the top level yields m_p.out
    // itself as its folder.
    const QString dir = path.left(path.lastIndexOf(u'/'));
    // m_dirs remembers the folders already made, so mkpath runs once per folder.
    if (!m_dirs.contains(dir)) {
        if (!QDir().mkpath(dir)) {
            m_error = QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(dir));
            return;
        }
        m_dirs.insert(dir);
    }
    QFile f(path);
    // A short write is treated like a failed open, and the error names the path and QFile's
    // reason.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size()) {
        m_error = QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return;
    }
    // Only files written in full count towards the file and byte totals.
    ++m_stats.files;
    m_stats.bytes += data.size();
}

bool InstallationGenerator::run(QString *error)
{
    // The marker goes first: a run that fails half-way leaves a folder that a
    // later run with --force may still empty.
    write(QStringLiteral(".gen-installation"),
          QStringLiteral("gen-installation seed=%1 routes=%2 activities=%3 services=%4 traffic=%5 "
                         "consists=%6 stock=%7 saves=%8 missing=%9\n")
              .arg(num(m_p.seed), num(m_p.routes), num(m_p.activities), num(m_p.services),
                   num(m_p.trafficPerActivity), num(m_p.consists), num(m_p.stockFolders),
                   num(m_p.saves), fixed(m_p.missing, 4))
              .toUtf8());
    // The order is needed. Stock fills the engine and wagon pools that consists draw from.
    // Consists fill the list that services name. Saves choose among the routes and activities made
    // before them.
    makeSharedSounds();
    makeStock();
    makeConsists();

    // Negative route counts act as zero; with no routes, the loop body never runs, and neither
    // does its division by routes.
    const int routes = std::max(m_p.routes, 0);
    for (int r = 0; r < routes; ++r) {
        // Spread the totals evenly; the first routes take the remainders.
        const int srv = m_p.services / routes + (r < m_p.services % routes ? 1 : 0);
        const int act = m_p.activities / routes + (r < m_p.activities % routes ? 1 : 0);
        makeRoute(r, srv, act);
    }
    makeSaves();

    // A false result carries the first write error; files written before that error stay on disk.
    if (!m_error.isEmpty()) {
        if (error)
            *error = m_error;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Sounds and rolling stock

static QByteArray soundFile(const QString &wav)
{
    // Builds a looping sound definition that plays wav; callers vary only the file name.
    SimisaText t(headers::sms());
    t.open(QStringLiteral("Tr_SMS"));
    t.open(QStringLiteral("ScalabiltyGroup"), QStringLiteral("5"));
    t.raw(QStringLiteral("Activation ( ExternalCam ( ) Distance ( 300 ) )"));
    t.raw(QStringLiteral("Deactivation ( PassengerCam ( ) CabCam ( ) Distance ( 300 ) )"));
    t.line(QStringLiteral("Volume"), QStringLiteral("1.0"));
    t.open(QStringLiteral("Streams"), QStringLiteral("1"));
    t.open(QStringLiteral("Stream"));
    t.line(QStringLiteral("Priority"), QStringLiteral("6"));
    t.open(QStringLiteral("Triggers"), QStringLiteral("1"));
    t.raw(QStringLiteral("Initial_Trigger ( StartLoop ( 1 File ( %1 -1 ) SelectionMethod ( SequentialSelection ) ) )")
              .arg(quoted(wav)));
    return t.bytes();
}

static QByteArray shapeDefinition(const QString &shape, double len, double height)
{
    SimisaText t(headers::sd());
    t.open(QStringLiteral("Shape"), shape);
    t.line(QStringLiteral("ESD_Detail_Level"), QStringLiteral("0"));
    t.line(QStringLiteral("ESD_Alternative_Texture"), QStringLiteral("0"));
    // The box is centred lengthwise on the origin: len 14 gives -7.00 to 7.00, with the width
    // fixed from -1.6 to 1.6 and the given height.
    t.line(QStringLiteral("ESD_Bounding_Box"), QStringLiteral("-1.6 0 %1 1.6 %2 %3")
                                                   .arg(fixed(-len / 2, 2), fixed(height, 2), fixed(len / 2, 2)));
    return t.bytes();
}

static QByteArray shapePlaceholder()
{
    // Holds only a header line, and the same bytes are written for every .s file.
    SimisaText t(headers::shape());
    t.open(QStringLiteral("shape"));
    t.line(QStringLiteral("shape_header"), QStringLiteral("00000000 00000000"));
    return t.bytes();
}

static QByteArray cabView(const QString &engine)
{
    SimisaText t(headers::cvf());
    t.open(QStringLiteral("Tr_CabViewFile"));
    t.line(QStringLiteral("CabViewType"), QStringLiteral("1"));
    t.line(QStringLiteral("CabViewFile"), engine + QStringLiteral("_front.ace"));
    t.line(QStringLiteral("CabViewWindow"), QStringLiteral("0 0 640 480"));
    t.line(QStringLiteral("Position"), QStringLiteral("-0.6 2.9 7.4"));
    t.line(QStringLiteral("Direction"), QStringLiteral("0 0 0"));
    t.line(QStringLiteral("EngineData"), engine);
    return t.bytes();
}

void InstallationGenerator::makeSharedSounds()
{
    // Twelve shared sounds, shared_00.sms to shared_11.sms, form the pool that stock and carriage
    // interiors refer to; each names shared_<i>.wav, with i unpadded.
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("shared_%1.sms").arg(padded(i, 2));
        m_sharedSounds << name;
        write(QStringLiteral("SOUND/") + name, soundFile(QStringLiteral("shared_%1.wav").arg(i)));
    }
}

void InstallationGenerator::makeStock()
{
    for (int i = 0; i < m_p.stockFolders; ++i) {
        // A single draw decides the folder's kind: below 0.03 a folder with no .eng or .wag file,
        // below 0.33 an engine folder, and otherwise a folder of wagons.
        const double roll = m_rng.unit();
        // Folders are numbered from RS0001, for example "RS0001_VL", and the files inside take
        // that name in lower case.
        const QString folder = QStringLiteral("RS%1_%2").arg(padded(i + 1, 4), m_rng.pick(engineWords()));
        const QString base = QStringLiteral("TRAINS/TRAINSET/") + folder + u'/';
        ++m_stats.stockFolders;
        // These folders count as empty stock folders and add nothing to the engine or wagon pools.
        if (roll < 0.03) {
            // Textures, sounds or old versions only: nothing at the top level.
            ++m_stats.emptyStockFolders;
            write(base + QStringLiteral("SOUND/extra.sms"), soundFile(QStringLiteral("extra.wav")));
            write(base + QStringLiteral("shared.s"), shapePlaceholder());
            continue;
        }
        const bool engineFolder = roll < 0.33;
        // An engine folder holds the engine and, with chance 0.3, a tender as its second file.
        const int files = engineFolder ? 1 + (m_rng.chance(0.3) ? 1 : 0) : m_rng.between(1, 3);
        for (int k = 0; k < files; ++k) {
            const bool engine = engineFolder && k == 0;
            const bool tender = engineFolder && k == 1;
            // For example, "rs0001_vl" is the engine, "rs0001_vl_tender" a tender, and
            // "rs0002_te_w2" the second file of a wagon folder.
            const QString file = folder.toLower() + (engine ? QString() : tender ? QStringLiteral("_tender") : QStringLiteral("_w%1").arg(k + 1));
            // Carriages come only from wagon folders; in an engine folder the short-circuit skips
            // the draw.
            const bool carriage = !engineFolder && m_rng.chance(0.35);
            // In tenths, engines run from 14.0 to 33.9 long and other stock from 6.0 to 24.9;
            // heights run from 3.6 to 5.0.
            const double len = engine ? 14.0 + m_rng.below(200) / 10.0 : 6.0 + m_rng.below(190) / 10.0;
            const double height = 3.6 + m_rng.below(15) / 10.0;
            const int mass = engine ? m_rng.between(60, 180) : m_rng.between(10, 90);
            // Wheel counts stay even: 4 to 12 for engines, 4 or 6 for everything else.
            const int wheels = engine ? 4 + 2 * m_rng.below(5) : 4 + 2 * m_rng.below(2);

            SimisaText t(headers::con());
            t.open(QStringLiteral("Wagon"), file);
            t.line(QStringLiteral("Type"), engine ? s("Engine") : tender ? s("Tender") : carriage ? s("Carriage") : s("Freight"));
            t.line(QStringLiteral("WagonShape"), file + QStringLiteral(".s"));
            t.line(QStringLiteral("Size"), QStringLiteral("3.1m %1m %2m").arg(fixed(height, 1), fixed(len, 1)));
            t.line(QStringLiteral("Mass"), num(mass) + u't');
            t.line(QStringLiteral("WheelRadius"), QStringLiteral("0.475m"));
            t.line(QStringLiteral("NumWheels"), num(wheels));
            // Tenders get no sound line. For other stock, a missing draw names an invented .sms
            // that is never written; otherwise a shared sound is picked.
            if (!tender)
                t.line(QStringLiteral("Sound"), quoted(m_rng.chance(m_p.missing) ? missingName(QStringLiteral("snd")) + QStringLiteral(".sms")
                                                                                  : m_rng.pick(m_sharedSounds)));
            // A carriage also gets an interior whose sound is always the first shared sound.
            if (carriage) {
                t.open(QStringLiteral("Inside"));
                t.line(QStringLiteral("PassengerCabinFile"), QStringLiteral("cabin.s"));
                t.line(QStringLiteral("Sound"), quoted(m_sharedSounds.first()));
                t.close();
            }
            t.line(QStringLiteral("Name"), quoted(QStringLiteral("%1 %2").arg(folder, num(k + 1))));
            t.close();
            // An engine gets a second block in the same file, after a blank line. It ties the
            // engine to the wagon of the same name and names its cab view and cab sound.
            if (engine) {
                t.raw(QString());
                t.open(QStringLiteral("Engine"), file);
                t.line(QStringLiteral("Wagon"), file);
                t.line(QStringLiteral("Type"), m_rng.chance(0.5) ? s("Diesel") : s("Electric"));
                t.line(QStringLiteral("MaxPower"), num(m_rng.between(800, 6000)) + QStringLiteral("kW"));
                t.line(QStringLiteral("MaxVelocity"), num(m_rng.between(60, 160)) + QStringLiteral("kmh"));
                t.line(QStringLiteral("CabView"), file + QStringLiteral(".cvf"));
                t.line(QStringLiteral("Sound"), quoted(file + QStringLiteral("_cab.sms")));
                t.line(QStringLiteral("Name"), quoted(folder));
                t.close();
                // A dangling cab or cab sound is the file left unwritten.
                if (m_rng.chance(m_p.missing))
                    ++m_stats.missingRefs;
                else
                    write(base + QStringLiteral("CABVIEW/") + file + QStringLiteral(".cvf"), cabView(file));
                if (m_rng.chance(m_p.missing))
                    ++m_stats.missingRefs;
                else
                    write(base + QStringLiteral("SOUND/") + file + QStringLiteral("_cab.sms"), soundFile(file + QStringLiteral(".wav")));
            }
            write(base + file + (engine ? QStringLiteral(".eng") : QStringLiteral(".wag")), t.bytes());
            write(base + file + QStringLiteral(".s"), shapePlaceholder());
            // The .s file is always written, while the .sd may be left out as a missing reference;
            // len and height repeat the values written in Size.
            if (m_rng.chance(m_p.missing))
                ++m_stats.missingRefs;
            else
                write(base + file + QStringLiteral(".sd"), shapeDefinition(file + QStringLiteral(".s"), len, height));
            (engine ? m_engines : m_wagons).append({folder, file, engine});
            // Each file written above has just joined the engine or wagon pool that stockRef draws
            // from; tenders and carriages join the wagon pool.
            if (engine)
                ++m_stats.engFiles;
            else
                ++m_stats.wagFiles;
        }
    }
}

QString InstallationGenerator::stockRef(bool engine)
{
    // A request for an engine falls back to the wagon pool when no engines exist.
    const QVector<Stock> &pool = engine && !m_engines.isEmpty() ? m_engines : m_wagons;
    // The missing chance is drawn only when the pool is not empty. A missing vehicle is written
    // with its invented name as the file and in upper case as the folder, for example
    // "wag_gone_00004 WAG_GONE_00004".
    if (pool.isEmpty() || m_rng.chance(m_p.missing)) {
        const QString name = missingName(engine ? QStringLiteral("eng") : QStringLiteral("wag"));
        return name + u' ' + name.toUpper();
    }
    // One time in ten, the names are written with the case swapped, for example "RS0003_TE
    // rs0003_te", since files hold lower-case names and folders upper-case ones.
    const Stock &st = m_rng.pick(pool);
    // MSTS names are case-insensitive; now and then write them in other case.
    return m_rng.chance(0.1) ? st.file.toUpper() + u' ' + st.folder.toLower() : st.file + u' ' + st.folder;
}

void InstallationGenerator::makeConsists()
{
    for (int i = 0; i < m_p.consists; ++i) {
        const QString name = QStringLiteral("con%1").arg(padded(i + 1, 5));
        // Engines take the first UiDs, 0 to engines - 1, and wagons follow them; NextWagonUID is
        // one past the last.
        const int engines = m_rng.between(1, 2);
        const int wagons = m_rng.between(2, 25);
        SimisaText t(headers::con());
        t.open(QStringLiteral("Train"));
        t.open(QStringLiteral("TrainCfg"), name);
        t.line(QStringLiteral("Name"), quoted(QStringLiteral("Consist %1").arg(i + 1)));
        t.line(QStringLiteral("Serial"), QStringLiteral("1"));
        t.line(QStringLiteral("MaxVelocity"), QStringLiteral("%1 %2").arg(fixed(10 + m_rng.below(300) / 10.0, 5), fixed(0.1 + m_rng.below(5) / 10.0, 5)));
        t.line(QStringLiteral("NextWagonUID"), num(engines + wagons));
        t.line(QStringLiteral("Durability"), fixed(0.5 + m_rng.below(6) / 10.0, 5));
        for (int k = 0; k < engines + wagons; ++k) {
            const bool engine = k < engines;
            t.open(engine ? s("Engine") : s("Wagon"));
            // Roughly one vehicle in twenty is marked Flip.
            if (m_rng.chance(0.05))
                t.flag(QStringLiteral("Flip"));
            t.line(QStringLiteral("UiD"), num(k));
            t.line(engine ? s("EngineData") : s("WagonData"), stockRef(engine));
            t.close();
        }
        write(QStringLiteral("TRAINS/CONSISTS/") + name + QStringLiteral(".con"), t.bytes());
        // A name is offered to consistRef only after its file has been written.
        m_consists << name;
        ++m_stats.consists;
    }
}

QString InstallationGenerator::consistRef()
{
    // With no consists, or on a missing draw, an invented "con_gone_NNNNN" name is used, and no
    // file exists for it.
    if (m_consists.isEmpty() || m_rng.chance(m_p.missing))
        return missingName(QStringLiteral("con"));
    return m_consists.at(m_rng.below(int(m_consists.size())));
}

// ---------------------------------------------------------------------------
// Routes

void InstallationGenerator::makeRoute(int index, int serviceCount, int activityCount)
{
    Route route;
    const QString word = routeWords().at(index % routeWords().size());
    // Every fourth route folder has a blank in its name, as many real ones do.
    route.folder = index % 4 == 3 ? QStringLiteral("%1 Line %2").arg(word, padded(index + 1, 2))
                                  : QStringLiteral("%1_%2").arg(word.toUpper(), padded(index + 1, 2));
    // The ID, for example "gr01", names the .trk, .tdb and .tit files and prefixes path and
    // service names.
    route.id = QStringLiteral("gr%1").arg(padded(index + 1, 2));
    // route.miles also chooses the Electrified value that makeRouteFiles writes.
    route.miles = index % 2 == 1;
    const int stations = m_rng.between(4, 10);
    // Each station name ends with its position, as in "Kelso 3", so names stay distinct even when
    // a word is drawn twice.
    for (int k = 0; k < stations; ++k)
        route.stations << QStringLiteral("%1 %2").arg(stationWords().at(m_rng.below(int(stationWords().size()))), num(k + 1));
    // The order is needed: the route files fill platforms and sidings, paths fill the list that
    // services draw from, and activities use all of these together with the services.
    makeRouteFiles(route);
    // A route gets at least two paths, or one per five services: 23 services give 4 paths.
    makePaths(route, std::max(2, serviceCount / 5));
    makeServices(route, serviceCount);
    makeActivities(route, activityCount);
    m_routes.append(route);
    ++m_stats.routes;
}

void InstallationGenerator::makeRouteFiles(Route &route)
{
    const QString base = QStringLiteral("ROUTES/") + route.folder + u'/';
    {
        SimisaText t(headers::trk());
        t.open(QStringLiteral("Tr_RouteFile"));
        t.line(QStringLiteral("RouteID"), route.id);
        t.line(QStringLiteral("Name"), quoted(route.folder));
        // The text is split over two quoted strings joined by +; the \\n puts a literal
        // backslash-n into the file.
        t.raw(QStringLiteral("Description ( %1+").arg(quoted(QStringLiteral("Generated route %1.\\n").arg(route.id))));
        t.raw(QStringLiteral("\t%1 )").arg(quoted(QStringLiteral("%1 stations.").arg(route.stations.size()))));
        t.line(QStringLiteral("FileName"), route.id);
        t.line(QStringLiteral("Electrified"), route.miles ? s("00000000") : s("00000001"));
        t.line(QStringLiteral("SpeedLimit"), QStringLiteral("33.3333"));
        t.line(QStringLiteral("RouteStart"), QStringLiteral("-6000 14000 0 0"));
        t.flag(route.miles ? s("MilepostUnitsMiles") : s("MilepostUnitsKilometers"));
        write(base + route.id + QStringLiteral(".trk"), t.bytes());
    }

    // Track items: a pair of platform items per station and a few sidings.
    SimisaText tit(headers::tdb());
    // tit and tdb list the same items, but tdb also carries a track-node section before its item
    // table.
    SimisaText tdb(headers::tdb());
    tdb.open(QStringLiteral("TrackDB"));
    tdb.line(QStringLiteral("Serial"), num(m_rng.between(1, 999)));
    tdb.open(QStringLiteral("TrackNodes"), QStringLiteral("1"));
    tdb.open(QStringLiteral("TrackNode"), QStringLiteral("1"));
    tdb.line(QStringLiteral("TrEndNode"), QStringLiteral("0"));
    tdb.close();
    tdb.close();
    const int sidings = m_rng.between(2, 6);
    // There are two items per station and two per siding: 5 stations and 3 sidings give 16 items,
    // numbered 0 to 15.
    const int items = route.stations.size() * 2 + sidings * 2;
    tit.open(QStringLiteral("TrItemTable"), num(items));
    tdb.open(QStringLiteral("TrItemTable"), num(items));
    int id = 0;
    // id restarts at 0 for each writer, so both files give every item the same ID.
    for (SimisaText *t : {&tit, &tdb}) {
        id = 0;
        for (int k = 0; k < route.stations.size(); ++k) {
            for (int half = 0; half < 2; ++half, ++id) {
                t->open(QStringLiteral("PlatformItem"));
                t->line(QStringLiteral("TrItemId"), num(id));
                // The position grows with the ID, so item 2 sits at 1623.00.
                t->line(QStringLiteral("TrItemSData"), fixed(id * 811.5, 2) + QStringLiteral(" 00000002"));
                // The two items of a pair point at each other: item 0 names item 1, and item 1
                // names item 0.
                t->line(QStringLiteral("PlatformTrItemData"), (half ? s("ffff0000 ") : s("00000001 ")) + num(half ? id - 1 : id + 1));
                t->line(QStringLiteral("PlatformName"), quoted(route.stations.at(k)));
                t->line(QStringLiteral("Station"), quoted(route.stations.at(k)));
                t->close();
                // Only the first item of each pair is recorded, and only on the tit pass, so
                // route.platforms holds one ID per station: 0, 2, 4, and so on.
                if (t == &tit && half == 0)
                    route.platforms << id;
            }
        }
        // Sidings carry on numbering after the platforms: with 5 stations, the first siding pair
        // is 10 and 11.
        for (int k = 0; k < sidings; ++k) {
            for (int half = 0; half < 2; ++half, ++id) {
                t->open(QStringLiteral("SidingItem"));
                t->line(QStringLiteral("TrItemId"), num(id));
                t->line(QStringLiteral("TrItemSData"), fixed(id * 811.5, 2) + QStringLiteral(" 00000002"));
                t->line(QStringLiteral("SidingTrItemData"), (half ? s("ffff0000 ") : s("00000000 ")) + num(half ? id - 1 : id + 1));
                t->line(QStringLiteral("SidingName"), quoted(QStringLiteral("Siding %1").arg(k + 1)));
                t->close();
                if (t == &tit && half == 0)
                    route.sidings << id;
            }
        }
    }
    write(base + route.id + QStringLiteral(".tit"), tit.bytes());
    write(base + route.id + QStringLiteral(".tdb"), tdb.bytes());
}

void InstallationGenerator::makePaths(Route &route, int count)
{
    const QString base = QStringLiteral("ROUTES/") + route.folder + QStringLiteral("/PATHS/");
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("p%1_%2").arg(route.id, padded(i + 1, 4));
        const int a = m_rng.below(int(route.stations.size()));
        // b never equals a when there are at least two stations, because the offset of 1 to n - 1
        // wraps around: with n = 5, a = 3 and a draw of 2 give (3 + 1 + 2) % 5 = 1.
        const int b = (a + 1 + m_rng.below(int(route.stations.size()) - 1)) % int(route.stations.size());
        const int nodes = m_rng.between(3, 12);
        SimisaText t(headers::pat());
        t.line(QStringLiteral("Serial"), QStringLiteral("1"));
        t.open(QStringLiteral("TrackPDPs"));
        // The first and last points carry 1 and the inner points carry 2; positions step by 310.25
        // and 95.5 per point.
        for (int k = 0; k < nodes; ++k)
            t.line(QStringLiteral("TrackPDP"), QStringLiteral("-6000 14000 %1 118.2 %2 %3 0")
                                                   .arg(fixed(k * 310.25, 3), fixed(-600 + k * 95.5, 3), num(k == 0 || k == nodes - 1 ? 1 : 2)));
        t.close();
        t.open(QStringLiteral("TrackPath"));
        t.line(QStringLiteral("TrPathName"), quoted(name));
        t.line(QStringLiteral("TrPathFlags"), QStringLiteral("00000000"));
        t.line(QStringLiteral("Name"), quoted(route.stations.at(a) + QStringLiteral(" - ") + route.stations.at(b)));
        t.line(QStringLiteral("TrPathStart"), quoted(route.stations.at(a)));
        t.line(QStringLiteral("TrPathEnd"), quoted(route.stations.at(b)));
        t.open(QStringLiteral("TrPathNodes"), num(nodes));
        // Each node names the index of the next node, and the last node writes 4294967295 in that
        // place.
        for (int k = 0; k < nodes; ++k)
            t.line(QStringLiteral("TrPathNode"), QStringLiteral("00000000 %1 4294967295 %2")
                                                     .arg(k + 1 < nodes ? num(k + 1) : s("4294967295"), num(k)));
        write(base + name + QStringLiteral(".pat"), t.bytes());
        route.paths << name;
        ++m_stats.paths;
    }
}

void InstallationGenerator::makeServices(Route &route, int count)
{
    const QString base = QStringLiteral("ROUTES/") + route.folder + QStringLiteral("/SERVICES/");
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("s%1_%2").arg(route.id, padded(i + 1, 5));
        SimisaText t(headers::srv());
        t.open(QStringLiteral("Service_Definition"));
        t.line(QStringLiteral("Serial"), QStringLiteral("1"));
        t.line(QStringLiteral("Name"), quoted(QStringLiteral("Service %1").arg(i + 1)));
        t.line(QStringLiteral("Train_Config"), consistRef());
        // On a missing draw no path is picked, so the service makes one draw fewer.
        t.line(QStringLiteral("PathID"), m_rng.chance(m_p.missing) ? missingName(QStringLiteral("pat")) : route.paths.at(m_rng.below(int(route.paths.size()))));
        t.line(QStringLiteral("MaxWheelAcceleration"), QStringLiteral("0.5"));
        t.line(QStringLiteral("Efficiency"), QStringLiteral("0.9"));
        t.open(QStringLiteral("TimeTable"));
        t.line(QStringLiteral("StartingSpeed"), QStringLiteral("0"));
        t.line(QStringLiteral("EndingSpeed"), QStringLiteral("0"));
        // A service has zero to three stops, each at a platform ID from route.platforms, so never
        // at the second item of a pair.
        const int stops = m_rng.below(4);
        for (int k = 0; k < stops; ++k) {
            t.line(QStringLiteral("Efficiency"), QStringLiteral("0.9"));
            t.line(QStringLiteral("SkipCount"), QStringLiteral("0"));
            t.line(QStringLiteral("DistanceDownPath"), fixed(500 + k * 3200.5, 1));
            t.line(QStringLiteral("PlatformStartID"), num(route.platforms.at(m_rng.below(int(route.platforms.size())))));
        }
        write(base + name + QStringLiteral(".srv"), t.bytes());
        route.services << name;
        ++m_stats.services;
    }
}

void InstallationGenerator::makeActivities(Route &route, int count)
{
    for (int i = 0; i < count; ++i) {
        // The counter runs across all routes, so activity names are unique in the whole
        // installation, starting from a0001.
        ++m_activityCounter;
        const QString name = QStringLiteral("a%1_%2").arg(padded(m_activityCounter, 4), activityWords().at(m_rng.below(int(activityWords().size()))));
        makeActivity(route, name);
        route.activities << name;
        ++m_stats.activities;
    }
}

void InstallationGenerator::makeActivity(Route &route, const QString &name)
{
    const QString base = QStringLiteral("ROUTES/") + route.folder + u'/';
    // Each call makes one draw for the missing chance when the route has services; a route with no
    // services gets an invented "srv_gone" name.
    auto serviceRef = [&]() {
        if (route.services.isEmpty() || m_rng.chance(m_p.missing))
            return missingName(QStringLiteral("srv"));
        return route.services.at(m_rng.below(int(route.services.size())));
    };
    const int startHour = m_rng.between(4, 21);
    // start counts seconds from midnight: hour 7 and minute 30 give 27000, and StartTime is
    // written back as "7 30 0" because (27000 / 60) % 60 = 30.
    const int start = startHour * 3600 + m_rng.below(60) * 60;

    SimisaText t(headers::act());
    t.open(QStringLiteral("Tr_Activity"));
    t.line(QStringLiteral("Serial"), QStringLiteral("1"));
    t.open(QStringLiteral("Tr_Activity_Header"));
    t.line(QStringLiteral("RouteID"), route.id);
    t.line(QStringLiteral("Name"), quoted(QStringLiteral("%1 (%2)").arg(name, route.folder)));
    t.raw(QStringLiteral("Description ( %1+").arg(quoted(QStringLiteral("Generated activity %1.\\n").arg(name))));
    t.raw(QStringLiteral("\t%1 )").arg(quoted(QStringLiteral("Route %1.").arg(route.folder))));
    t.raw(QStringLiteral("Briefing ( %1+").arg(quoted(QStringLiteral("Drive from %1\\n").arg(route.stations.first()))));
    t.raw(QStringLiteral("\t%1 )").arg(quoted(QStringLiteral("to %1.").arg(route.stations.last()))));
    t.line(QStringLiteral("CompleteActivity"), QStringLiteral("1"));
    t.line(QStringLiteral("Type"), QStringLiteral("0"));
    t.line(QStringLiteral("Mode"), QStringLiteral("2"));
    t.line(QStringLiteral("StartTime"), QStringLiteral("%1 %2 0").arg(num(startHour), num((start / 60) % 60)));
    t.line(QStringLiteral("Season"), num(m_rng.below(4)));
    t.line(QStringLiteral("Weather"), num(m_rng.below(3)));
    // The activity always uses the route's first path, which exists because makePaths makes at
    // least two.
    t.line(QStringLiteral("PathID"), route.paths.first());
    t.line(QStringLiteral("StartingSpeed"), QStringLiteral("0"));
    t.line(QStringLiteral("Duration"), QStringLiteral("%1 %2").arg(num(m_rng.below(4)), num(m_rng.below(60))));
    t.line(QStringLiteral("Difficulty"), num(m_rng.below(3)));
    t.close();

    t.open(QStringLiteral("Tr_Activity_File"));
    // The player's service and timetable.
    t.open(QStringLiteral("Player_Service_Definition"), serviceRef());
    t.open(QStringLiteral("Player_Traffic_Definition"), num(start));
    // Each player stop moves a clock on by 300 to 1500 seconds, and the train departs 60 seconds
    // after arriving.
    const int stops = m_rng.between(0, 6);
    int clock = start;
    for (int k = 0; k < stops; ++k) {
        clock += m_rng.between(300, 1500);
        t.line(QStringLiteral("ArrivalTime"), num(clock));
        t.line(QStringLiteral("DepartTime"), num(clock + 60));
        t.line(QStringLiteral("SkipCount"), QStringLiteral("0"));
        t.line(QStringLiteral("DistanceDownPath"), fixed(k * 3200.5 + 120, 1));
        t.line(QStringLiteral("PlatformStartID"), num(route.platforms.at(m_rng.below(int(route.platforms.size())))));
    }
    t.close();
    t.line(QStringLiteral("UiD"), QStringLiteral("0"));
    t.close();
    // Traffic entries take UiDs 1 to trafficPerActivity, so the next free UiD is one more than
    // that.
    t.line(QStringLiteral("NextServiceUID"), num(m_p.trafficPerActivity + 1));
    // 32770 is one above the ID 32769 that the static consist below receives.
    t.line(QStringLiteral("NextActivityObjectUID"), QStringLiteral("32770"));

    // Traffic: the activity's own list and its .trf file.
    const QString trafficName = QStringLiteral("t") + name;
    // The traffic definition is named after the activity with a leading "t", for example
    // "ta0001_coal_run".
    SimisaText trf(headers::trf());
    trf.open(QStringLiteral("Traffic_Definition"), trafficName);
    trf.line(QStringLiteral("Serial"), QStringLiteral("1"));
    t.open(QStringLiteral("Traffic_Definition"), trafficName);
    for (int k = 0; k < m_p.trafficPerActivity; ++k) {
        const QString srv = serviceRef();
        const int time = start + m_rng.below(7200);
        // Each traffic service appears twice: in the activity with its start time and UiD, and
        // again in the .trf with its stops.
        t.open(QStringLiteral("Service_Definition"), QStringLiteral("%1 %2").arg(srv, num(time)));
        t.line(QStringLiteral("UiD"), num(k + 1));
        t.close();
        trf.open(QStringLiteral("Service_Definition"), QStringLiteral("%1 %2").arg(srv, num(time)));
        const int trfStops = m_rng.below(3);
        for (int j = 0; j < trfStops; ++j) {
            // Traffic stops are 600 seconds apart from the service's time: for time 30000, the
            // first stop arrives at 30600 and departs at 30660.
            trf.line(QStringLiteral("ArrivalTime"), num(time + 600 * (j + 1)));
            trf.line(QStringLiteral("DepartTime"), num(time + 600 * (j + 1) + 60));
            trf.line(QStringLiteral("SkipCount"), QStringLiteral("0"));
            trf.line(QStringLiteral("DistanceDownPath"), fixed(j * 2500.0 + 300, 1));
            trf.line(QStringLiteral("PlatformStartID"), num(route.platforms.at(m_rng.below(int(route.platforms.size())))));
        }
        trf.close();
    }
    t.close();
    // The .trf is built whether or not it is written, so the draws above are the same either way;
    // when it is left out, it counts as a missing reference.
    if (m_rng.chance(m_p.missing)) {
        ++m_stats.missingRefs;
    } else {
        write(base + QStringLiteral("TRAFFIC/") + trafficName + QStringLiteral(".trf"), trf.bytes());
        ++m_stats.trafficFiles;
    }

    // Action events of every kind, with wagon lists and sidings.
    const int events = m_rng.between(1, 8);
    t.open(QStringLiteral("Events"));
    for (int k = 0; k < events; ++k) {
        // The type is an index into eventTypes and chooses the extra lines below: 1 adds a station
        // stop, 3 a speed, and 4 or above a wagon list.
        const int type = m_rng.below(int(eventTypes().size()));
        const QString outcome = outcomeNames().at(m_rng.below(int(outcomeNames().size())));
        t.open(QStringLiteral("EventCategoryAction"));
        t.flag(eventTypes().at(type));
        t.line(QStringLiteral("ID"), num(k + 1));
        t.line(QStringLiteral("Activation_Level"), QStringLiteral("1"));
        t.open(QStringLiteral("Outcomes"));
        // A message outcome carries text, ActivitySuccess and the two speed-limit outcomes are
        // bare flags, and every other outcome takes the value 1.
        if (outcome == QLatin1String("DisplayMessage"))
            t.line(outcome, quoted(QStringLiteral("Task %1 done.").arg(k + 1)));
        else if (outcome == QLatin1String("ActivitySuccess") || outcome.contains(QLatin1String("Ignoring")))
            t.flag(outcome);
        else
            t.line(outcome, QStringLiteral("1"));
        t.close();
        t.line(QStringLiteral("Name"), quoted(QStringLiteral("Task %1").arg(k + 1)));
        // A station stop is written only when the player's timetable has stops, and it is an index
        // into them.
        if (type == 1 && stops > 0)
            t.line(QStringLiteral("StationStop"), num(m_rng.below(stops)));
        if (type == 3)
            t.line(QStringLiteral("Speed"), num(m_rng.between(5, 30)));
        if (type >= 4) {
            const int siding = route.sidings.at(m_rng.below(int(route.sidings.size())));
            t.open(QStringLiteral("Wagon_List"));
            const int wagons = m_rng.between(1, 4);
            for (int w = 0; w < wagons; ++w) {
                // Wagon UIDs come from consist 32768 or 32769, which makes them 2147483648 + w or
                // 2147549184 + w.
                t.line(QStringLiteral("UiD"), num(wagonUid(32768 + m_rng.below(2), w)));
                // In a type-6 event every wagon carries NoSiding; in the other types each wagon
                // carries the one siding chosen for the event.
                t.line(QStringLiteral("SidingItem"), type == 6 ? num(NoSiding) : num(siding));
            }
            t.close();
            // Types 5 and 7, the two ...AtLocation events, also name that siding after the list.
            if (type == 5 || type == 7)
                t.line(QStringLiteral("SidingItem"), num(siding));
        }
        t.close();
    }
    t.close();

    // Now and then a static consist placed in the world.
    if (m_rng.chance(0.3) && !m_wagons.isEmpty()) {
        // The chance in the condition is drawn before the wagon pool is tested, so it uses up a
        // draw even when there are no wagons; about 30% of activities get this block.
        t.open(QStringLiteral("ActivityObjects"));
        t.open(QStringLiteral("ActivityObject"));
        t.line(QStringLiteral("ObjectType"), QStringLiteral("WagonsList"));
        t.open(QStringLiteral("Train_Config"));
        t.open(QStringLiteral("TrainCfg"), QStringLiteral("static"));
        t.line(QStringLiteral("MaxVelocity"), QStringLiteral("0.00000 0.10000"));
        t.line(QStringLiteral("Durability"), QStringLiteral("1.00000"));
        const int wagons = m_rng.between(1, 5);
        for (int w = 0; w < wagons; ++w) {
            t.open(QStringLiteral("Wagon"));
            t.line(QStringLiteral("WagonData"), stockRef(false));
            t.line(QStringLiteral("UiD"), num(w));
            t.close();
        }
        t.close();
        t.close();
        t.line(QStringLiteral("Direction"), QStringLiteral("1"));
        t.line(QStringLiteral("ID"), QStringLiteral("32769"));
        t.close();
        t.close();
    }
    // The .act itself is written unconditionally; only its traffic file may be absent.
    write(base + QStringLiteral("ACTIVITIES/") + name + QStringLiteral(".act"), t.bytes());
}

// ---------------------------------------------------------------------------
// Saved games

void InstallationGenerator::makeSaves()
{
    // Saves need a route; with no routes, no save is made and no draws happen.
    if (m_routes.isEmpty())
        return;
    QSet<QString> used;
    for (int i = 0; i < m_p.saves; ++i) {
        const Route &route = m_routes.at(m_rng.below(int(m_routes.size())));
        QString activity;
        const double roll = m_rng.unit();
        // About 2% of saves name explore mode, in one of two letter cases. The next band, as wide
        // as the missing chance, names an activity that does not exist, and a route with no
        // activities always gives such a broken save.
        if (roll < 0.02) {
            activity = m_rng.chance(0.5) ? s("explore") : s("Explore");
            ++m_stats.exploreSaves;
        } else if (route.activities.isEmpty() || roll < 0.02 + m_p.missing) {
            activity = QStringLiteral("deleted_%1").arg(padded(m_rng.below(10000), 4));
            ++m_stats.brokenSaves;
        } else {
            activity = route.activities.at(m_rng.below(int(route.activities.size())));
        }
        QString file;
        do {
            // The name joins the first 12 characters of the activity with a date and a time:
            // "a0003_coal_run" might give "a0003_coal_r_15062009_143005.sav".
            file = QStringLiteral("%1_%2%3%4_%5%6%7.sav")
                       .arg(activity.left(12), padded(m_rng.between(1, 28), 2), padded(m_rng.between(1, 12), 2),
                            padded(m_rng.between(2003, 2013), 4), padded(m_rng.below(24), 2),
                            padded(m_rng.below(60), 2), padded(m_rng.below(60), 2));
        } while (used.contains(route.folder + u'/' + file.toLower()));
        // Names are compared in lower case within each route folder, so "explore_..." and
        // "Explore_..." with the same digits count as one name and are drawn again.
        used.insert(route.folder + u'/' + file.toLower());
        QByteArray data(m_rng.between(256, 1024), Qt::Uninitialized);
        // Each byte is the top byte of a fresh draw, so save contents follow the seed as well.
        for (char &c : data)
            c = char(m_rng.next() >> 56);
        write(QStringLiteral("SAVES/") + route.folder + u'/' + file, data);
        ++m_stats.saves;
        // Now and then something that is not a saved game lies beside them.
        if (i % 997 == 996) {
            // For i = 996, 1993 and so on, a .bmp file is written beside the saves, made of "BM"
            // followed by the first 62 bytes of the save just written.
            write(QStringLiteral("SAVES/") + route.folder + QStringLiteral("/screenshot_%1.bmp").arg(i), QByteArray("BM", 2) + data.left(62));
            ++m_stats.otherSaveFiles;
        }
    }
}
