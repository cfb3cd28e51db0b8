// SPDX-License-Identifier: GPL-3.0-or-later
#include "consiststat.h"

#include "core/i18n/messages.h"
#include "core/msts/mstsvalues.h"
#include "core/i18n/tsimodule.h"
#include "text/trmtreenonview.h"

#include <initializer_list>
#include <numeric>

using namespace Qt::StringLiterals;

// The int start value 0 makes the sum an int, matching the int32 counts.
int TConsistStat::totalCount() const
{
    return std::accumulate(FCount.begin(), FCount.end(), 0);
}

double TConsistStat::totalLength() const
{
    // The start value 0.0 keeps the sum a double; an int 0 would truncate every partial sum of
    // fractional lengths.
    return std::accumulate(FLength.begin(), FLength.end(), 0.0);
}

double TConsistStat::totalWeight() const
{
    return std::accumulate(FWeight.begin(), FWeight.end(), 0.0);
}

int TConsistStat::totalAxes() const
{
    return std::accumulate(FAxes.begin(), FAxes.end(), 0);
}

// Each of the four names is compared in turn without regard to case, and the first match wins. For
// example, "tender" gives ckTender, while "Locomotive" or an empty text falls through to
// ckFreight.
TCarKind carKindOfType(const QString &typeText)
{
    static const struct
    {
        QLatin1String name;
        TCarKind kind;
    } kinds[] = {
        {QLatin1String("Engine"), ckEngine},
        {QLatin1String("Freight"), ckFreight},
        {QLatin1String("Carriage"), ckCarriage},
        {QLatin1String("Tender"), ckTender},
    };
    for (const auto &k : kinds) {
        if (typeText.compare(k.name, Qt::CaseInsensitive) == 0)
            return k.kind;
    }
    return ckFreight;
}

// The unit is searched anywhere in the text, and "mph" is tested before "kph". A bare number
// counts as metres per second: "25" gives 25 × 3.6 = 90 km/h, and "60mph" gives about 96.6.
double velocityKmh(const QString &text)
{
    const double v = LeadingNumber(text);
    if (text.contains(QLatin1String("mph"), Qt::CaseInsensitive))
        return v * 1.6093;
    if (text.contains(QLatin1String("kph"), Qt::CaseInsensitive))
        return v;
    return v * 3.6;
}

QChar schemeCharOfKind(int kind)
{
    // The characters match those in consistSchemeLegendLines. Freight and any value outside the
    // four kinds get the bullet U+2022.
    switch (kind) {
    case ckEngine:
        return u'8';
    case ckCarriage:
        return QChar(0x00B0);
    case ckTender:
        return u'*';
    default:
        return QChar(0x2022);
    }
}

double ConsistNumber(const QString &text)
{
    // Unlike LeadingNumber, the whole trimmed text must parse as a number. "1.5t" throws, and the
    // message quotes the untrimmed text.
    const std::optional<double> v = DecimalValue(QStringView(text).trimmed());
    if (!v)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return *v;
}

double consistDurability(const QString &text)
{
    return ConsistNumber(text) * 29.4;
}

double consistAcceleration(const QString &text)
{
    // The value is given in g, so 0.5 becomes 4.9 m/s². consistStatRows divides by 9.8 again to
    // also show g.
    return ConsistNumber(text) * 9.8;
}

TWagonInfo CarFigures(const TrmTreeNonView &stock)
{
    TWagonInfo car;
    const TrmTreeNonViewNodes &nodes = *stock.Items();
    if (const TrmTreeNonViewNode *type = nodes.FindNode(u"/Wagon/Type"))
        car.ftype = carKindOfType(StripQuotes(type->ChildText(0), true));
    if (const TrmTreeNonViewNode *size = nodes.FindNode(u"/Wagon/Size")) {
        // Size values fill Width, Height and Len in that order. With only two values, Len stays 0.
        double *targets[3] = {&car.Width, &car.Height, &car.Len};
        for (int i = 0; i < 3 && i < size->Count(); ++i)
            *targets[i] = LeadingNumber(StripQuotes(size->ChildText(i)));
    }
    if (const TrmTreeNonViewNode *mass = nodes.FindNode(u"/Wagon/Mass"); mass && mass->Count() > 0)
        car.Weight = LeadingNumber(StripQuotes(mass->ChildText(0)));
    if (const TrmTreeNonViewNode *wheels = nodes.FindNode(u"/Wagon/NumWheels");
        wheels && wheels->Count() > 0) {
        const QString text = wheels->ChildText(0);
        bool ok = false;
        // The count must be a base-10 integer after trimming, so "4.5" throws.
        car.Axes = text.trimmed().toInt(&ok, 10);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    return car;
}

void AddCarToStat(TConsistStat &Stat, const TWagonInfo &car)
{
    // The kind indexes every per-kind array, so it must be 0..3.
    const int kind = car.ftype;
    // The character and the WagonData entry are appended together, which keeps FSchema and
    // WagonData one entry per car in the same order. The sums are added to, never reset here; the
    // caller zeroes them first.
    Stat.FSchema += schemeCharOfKind(kind);
    Stat.FLength[kind] += car.Len;
    Stat.FWeight[kind] += car.Weight;
    Stat.FAxes[kind] += car.Axes;
    Stat.FCount[kind] += 1;
    Stat.WagonData.append(car);
}

void AddCarToStat(TConsistStat &Stat, const TrmTreeNonView &stock, const QString &name, bool flip)
{
    TWagonInfo car = CarFigures(stock);
    // CarFigures leaves Name and Flip at their defaults, so they are set before adding.
    car.Name = name;
    car.Flip = flip;
    AddCarToStat(Stat, car);
}

namespace {

// Texts of the information window that are no message keys: taken from the
// localization file when it has them, else these built-in ones.
QString windowText(const QString &key, const char16_t *russian, const char16_t *english)
{
    const TTsiModule *module = TTsiModule::instance();
    // Without a module the language is Russian. Any language other than English falls back to the
    // Russian built-in text.
    const int language = module ? module->activeLanguage() : int(TTsiModule::RUSSIAN);
    if (module && module->hasText(key, language))
        return module->text(key, language);
    return QString::fromUtf16(language == TTsiModule::ENGLISH ? english : russian);
}

} // namespace

QList<TConsistStatRow> consistStatRows(const TConsistStat &stat)
{
    QList<TConsistStatRow> rows;
    // Each group sums the listed kinds and adds four rows: count, length, mass and axles. The
    // axles reuse the count format.
    const auto group = [&rows, &stat](int g, std::initializer_list<int> kinds) {
        int count = 0, axes = 0;
        double length = 0, weight = 0;
        for (int k : kinds) {
            count += stat.FCount[k];
            axes += stat.FAxes[k];
            length += stat.FLength[k];
            weight += stat.FWeight[k];
        }
        rows.append({g, sConStatCount, fmt(sConStatEdiCount, count), 0});
        rows.append({g, sConStatLength, fmt(sConStatEdiLength, length), 0});
        rows.append({g, sConStatWeight, fmt(sConStatEdiWeight, weight), 0});
        rows.append({g, sConStatAxesCount, fmt(sConStatEdiCount, axes), 0});
    };
    // Three groups of four rows plus four miscellaneous rows give 16 rows in all.
    group(0, {ckEngine, ckFreight, ckCarriage, ckTender});
    group(1, {ckEngine, ckTender});
    group(2, {ckFreight, ckCarriage});
    rows.append({3, sConStatScheme, stat.FSchema, ConsistStatSchemeMark});
    // Durability is shown as stored and again divided by 9.8.
    rows.append({3, sConStatNormAccel,
                 fmt(sConStatEdiDurab, stat.FDurability, stat.FDurability / 9.8), 0});
    rows.append({3, sConStatMaxVelocity, fmt(sConStatEdiVeloc, stat.FMaxVelocity), 0});
    // Acceleration is shown in m/s² and, divided by 9.8, in g.
    rows.append({3, sConStatMaxAccel,
                 fmt(sConStatEdiAccel, stat.FMaxAcceleration, stat.FMaxAcceleration / 9.8), 0});
    return rows;
}

QString consistStatGroupCaption(int group)
{
    switch (group) {
    case 0:
        return windowText(QStringLiteral("TfrmCONInfo.lvwCon.group0"), u"Весь состав",
                          u"Whole consist");
    case 1:
        return windowText(QStringLiteral("TfrmCONInfo.lvwCon.group1"), u"Локомотивы",
                          u"Locomotives");
    case 2:
        return windowText(QStringLiteral("TfrmCONInfo.lvwCon.group2"), u"Вагоны", u"Cars");
    // Any group number other than 0, 1 or 2 gets the miscellaneous caption.
    default:
        return windowText(QStringLiteral("TfrmCONInfo.lvwCon.group3"), u"Прочее",
                          u"Miscellaneous");
    }
}

QStringList consistSchemeLegendLines()
{
    return {
        windowText(QStringLiteral("TfrmCONInfo.edt1.text"), u"«8» — локомотив",
                   u"«8» — locomotive"),
        windowText(QStringLiteral("TfrmCONInfo.edt2.text"), u"«*» — тендер", u"«*» — tender"),
        windowText(QStringLiteral("TfrmCONInfo.edt3.text"), u"«•» — грузовой вагон",
                   u"«•» — freight car"),
        windowText(QStringLiteral("TfrmCONInfo.edt4.text"),
                   u"«°» — пассажирский (почтовый) вагон", u"«°» — passenger (mail) car"),
    };
}

QString consistStatCopyText(const TConsistStat &stat)
{
    QString text;
    for (const TConsistStatRow &row : consistStatRows(stat)) {
        // Every row line ends with CRLF.
        text += consistStatGroupCaption(row.group) + u" \u2014 "_s + row.caption + u": "_s +
                row.value + u"\r\n"_s;
    }
    // A blank line separates the rows from the legend heading. Each legend line is preceded by
    // CRLF, so the text ends without a line break.
    text += u"\r\n"_s + sConSchemeLegend;
    for (const QString &line : consistSchemeLegendLines())
        text += u"\r\n"_s + line;
    return text;
}
