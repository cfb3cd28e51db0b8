/*
 * Totals a consist's per-kind counts, lengths, weights and axles held in TConsistStat. It also
 * maps a car's type text to a TCarKind, and a kind to the single character used to draw that car
 * in a consist scheme.
 */
#include "consiststat.h"

#include <numeric>

int TConsistStat::totalCount() const
{
    // The int seed makes the sum integral; totalLength and totalWeight seed with 0.0 so that
    // fractional figures are not truncated.
    return std::accumulate(FCount.begin(), FCount.end(), 0);
}

double TConsistStat::totalLength() const
{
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
    // Unknown or empty type text counts as freight.
    return ckFreight;
}

QChar schemeCharOfKind(int kind)
{
    switch (kind) {
    case ckEngine:
        return u'8';
    case ckCarriage:
        return QChar(0x00B0);
    case ckTender:
        return u'*';
    default:
        // Freight and every other value share this character.
        return QChar(0x2022);
    }
}
