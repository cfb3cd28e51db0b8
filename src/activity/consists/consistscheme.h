// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawn consist scheme as numbers: the size of the drawing, every car's
// rectangles seen from above and from the side, its colour and where its texts
// go. The painter (render/) and the scheme window only draw what this gives.
//
// The scale comes from the zoom position 10..150: position / 10 pixels per
// metre. Rounding is to the nearest integer with halves to the even neighbour;
// integer division truncates toward zero.

#include "consiststat.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <cstdint>

namespace scheme {

constexpr int MinZoomPosition = 10;
constexpr int MaxZoomPosition = 150;
constexpr double DefaultZoom = 8.0; // pixels per metre
// From this position on (scale 6.0) the cars carry their texts.
constexpr int TextZoomPosition = 60;
constexpr int LeftMargin = 50;
constexpr int TopViewHeight = 100; // the top view is centred in this band
// Below the side view: its size, on two lines when the car is too short for
// one, and "flip" under it.
constexpr int BelowSideView = 52;

struct Rgb
{
    std::uint8_t r = 0, g = 0, b = 0;
    constexpr bool operator==(const Rgb &) const = default;
};

// Shared scheme colours.
constexpr Rgb EngineColor{215, 0, 0};     // engines and tenders
constexpr Rgb FreightColor{245, 165, 65}; // freight cars
constexpr Rgb CarriageColor{60, 145, 250}; // passenger and mail cars

// NaN gives 0; values beyond int saturate.
int roundHalfEven(double v);

// Sizes and masses as the scheme uses them: broken files carry negative, NaN,
// infinite or astronomic values, which would give absurd or undefined pixel
// sizes. Anything not positive is 0, anything larger is the maximum.
constexpr double MaxCarMetres = 100.0;
constexpr double MaxCarTonnes = 1000.0;
double saneMetres(double metres);
double saneMass(double tonnes);
// The zoom position for a scale (clamped to 1.0..15.0) and back.
int positionOfZoom(double zoom);
double zoomOfPosition(int position);

// v − p·v div 100 for each of red, green and blue; p is clamped to 0..100.
Rgb darken(Rgb c, int percent);
// Colour of a car: freight cars and carriages darker the heavier they are
// (by round(mass / 2) percent, so 200 t and more is black); engines and
// tenders one colour.
Rgb carColor(const TWagonInfo &car);

// Text place of a car. A text is centred in [spanLeft, spanLeft + spanWidth)
// when it fits (narrower than the span when strictlyNarrower, else at most as
// wide), otherwise cut with an ellipsis into [elideLeft, elideRight).
struct TextSlot
{
    int top = 0; // y of the text's top (the mass text: its vertical centre)
    int spanLeft = 0;
    int spanWidth = 0;
    bool strictlyNarrower = false;
    bool alwaysCentred = false;
    int elideLeft = 0;
    int elideRight = 0;
};

struct CarLayout
{
    QRect top;  // view from above
    QRect side; // view from the side
    int corner = 0; // rounded corner size (both radii)
    Rgb color;
    bool texts = false; // scale of 6.0 or more
    TextSlot mass;      // white, size 9, vertically centred on y = 50
    TextSlot name;      // size 7
    TextSlot topMeasures;  // size 8, length x width
    TextSlot sideMeasures; // size 8, length x height
    TextSlot flip;         // size 8, only for a reversed car
};

struct Layout
{
    QSize size;       // the whole drawing
    int baseline = 0; // bottom of the side view
    QList<CarLayout> cars;
};

// The drawing's size alone: width Σ(round(Len·s) + 1) + 100, height
// round(position·0.7) + 100 + BelowSideView.
QSize schemeSize(const TWagonData &cars, int position);
Layout layoutScheme(const TWagonData &cars, int position);

// Where a text of the given width starts and how wide it may be drawn.
struct TextPlacement
{
    int left = 0;
    int width = 0;
    bool elided = false;
};
TextPlacement placeText(const TextSlot &slot, int textWidth);

} // namespace scheme
