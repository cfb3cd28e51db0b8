// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Statistics of one consist: per car kind the number of cars, their summed
// length, mass and axles, the consist's durability, top speed and acceleration,
// a one-character-per-car scheme and the cars themselves (for the drawn scheme).
// Filled by TConsistWalker::GetStatistics.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

class TrmTreeNonView;

// Car kinds; they index every per-kind array below.
enum TCarKind : std::uint8_t {
    ckEngine = 0,
    ckFreight = 1,
    ckCarriage = 2, // passenger or mail car
    ckTender = 3,
};
constexpr int CarKindCount = 4;

using TDblWagArr = std::array<double, CarKindCount>;
using TIntWagArr = std::array<std::int32_t, CarKindCount>;

// One car of a consist, in consist order. Sizes are metres and masses tonnes
// as the numbers in the rolling-stock file (units written after them are not
// converted).
struct TWagonInfo
{
    std::uint8_t ftype = ckFreight; // TCarKind
    double Len = 0;
    double Width = 0;
    double Weight = 0;
    double Height = 0;
    QString Name; // engine or wagon file name without extension
    int Axes = 0;
    bool Flip = false; // the car runs reversed in the consist
};
using TWagonData = QList<TWagonInfo>;

struct TConsistStat
{
    TDblWagArr FLength{};
    TDblWagArr FWeight{};
    TIntWagArr FCount{};
    TIntWagArr FAxes{};
    QString FSchema; // one scheme character per car, in consist order
    // The consist as the user knows it: its file name, or the name the
    // activity gives a consist of its own; the windows' titles show it.
    QString Name;
    double FDurability = 0;
    double FMaxVelocity = 0;     // km/h
    double FMaxAcceleration = 0; // m/s²
    TWagonData WagonData;

    // Sums over the four kinds.
    int totalCount() const;
    double totalLength() const;
    double totalWeight() const;
    int totalAxes() const;
};

// The car kind that the first value of "/Wagon/Type" names ("Engine",
// "Freight", "Carriage", "Tender", case ignored); anything else is a freight car.
TCarKind carKindOfType(const QString &typeText);
// The km/h of a "MaxVelocity" value: the unit after the number decides
// (mph, kph, else metres per second). Units are matched without regard to
// case, as the simulator reads them.
double velocityKmh(const QString &text);
// The scheme character of a kind: "8", "•", "°" or "*".
QChar schemeCharOfKind(int kind);
// A value that must be a number as a whole ("Durability", the acceleration);
// EConvertError (core/mstsvalues.h) otherwise.
double ConsistNumber(const QString &text);
// The consist's own values in the units TConsistStat holds, from the texts a
// consist (its file or a static consist of an activity) writes: "Durability"
// and the second "MaxVelocity" value (the acceleration, in g). One
// conversion for both kinds of consist. EConvertError as ConsistNumber.
double consistDurability(const QString &text);
double consistAcceleration(const QString &text);
// The figures of one car read from its parsed engine or wagon file: kind,
// size, mass and axles (Name and Flip are the consist's to set). A car without
// "Type" counts as a freight car, so the scheme keeps one character per car;
// values an entry lacks read as 0. A number of wheels that is no integer, or a
// size or mass that does not start with a number, throws EConvertError.
TWagonInfo CarFigures(const TrmTreeNonView &stock);
// Adds one car to Stat: its entry in WagonData, the sums of its kind and its
// scheme character.
void AddCarToStat(TConsistStat &Stat, const TWagonInfo &car);
// Both in one: the car read from `stock`, named `name`, reversed or not.
void AddCarToStat(TConsistStat &Stat, const TrmTreeNonView &stock, const QString &name, bool flip);

// One row of the consist information list: its group (0 whole consist,
// 1 locomotives, 2 cars, 3 miscellaneous), the caption and the value. The
// scheme row carries the mark 1000 (clicking it opens the scheme).
struct TConsistStatRow
{
    int group = 0;
    QString caption;
    QString value;
    int mark = 0;
};
constexpr int ConsistStatSchemeMark = 1000;

// The rows of the consist information list in their order, in the active
// language.
QList<TConsistStatRow> consistStatRows(const TConsistStat &stat);
// The headers of the four groups, in the active language.
QString consistStatGroupCaption(int group);
// The four lines explaining the scheme characters.
QStringList consistSchemeLegendLines();
// The text that "copy" puts on the clipboard: every row as
// "group — caption: value" followed by the legend.
QString consistStatCopyText(const TConsistStat &stat);
