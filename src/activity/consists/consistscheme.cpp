// SPDX-License-Identifier: GPL-3.0-or-later
#include "consistscheme.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scheme {

int roundHalfEven(double v)
{
    // Casting a value outside int (or NaN) is undefined; such values only come
    // from broken files, so they saturate.
    if (std::isnan(v))
        return 0;
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    const double f = std::floor(v);
    const double diff = v - f;
    double r;
    if (diff > 0.5)
        r = f + 1;
    else if (diff < 0.5)
        r = f;
    else
        r = std::fmod(f, 2.0) == 0 ? f : f + 1;
    return int(r);
}

// A zoom below 1 (or NaN) is raised to 1 and one above 15 is capped at 15, then the zoom is scaled
// by ten. For example, 1.25 gives 12.5, which rounds to position 12.
int positionOfZoom(double zoom)
{
    if (!(zoom >= 1.0)) // also NaN
        zoom = 1.0;
    zoom = std::min(zoom, 15.0);
    return std::clamp(roundHalfEven(zoom * 10), MinZoomPosition, MaxZoomPosition);
}

// This is the inverse of positionOfZoom. The position is clamped first, so position 12 gives zoom
// 1.2.
double zoomOfPosition(int position)
{
    return std::clamp(position, MinZoomPosition, MaxZoomPosition) / 10.0;
}

// Each channel loses percent of itself, with integer division truncating, so the result stays
// within 0..255. For example, 200 at 25 percent gives 200 - 50 = 150.
Rgb darken(Rgb c, int percent)
{
    const int p = std::clamp(percent, 0, 100);
    auto one = [p](std::uint8_t v) { return std::uint8_t(v - p * v / 100); };
    return {one(c.r), one(c.g), one(c.b)};
}

double saneMetres(double metres)
{
    return metres > 0 ? std::min(metres, MaxCarMetres) : 0.0; // NaN fails "> 0"
}

double saneMass(double tonnes)
{
    return tonnes > 0 ? std::min(tonnes, MaxCarTonnes) : 0.0;
}

// Freight cars and carriages darken by half their sane mass in tonnes, so 60 t gives 30 percent.
// darken caps this at 100. Every other kind of car keeps EngineColor.
Rgb carColor(const TWagonInfo &car)
{
    switch (car.ftype) {
    case ckFreight:
        return darken(FreightColor, roundHalfEven(saneMass(car.Weight) / 2));
    case ckCarriage:
        return darken(CarriageColor, roundHalfEven(saneMass(car.Weight) / 2));
    default:
        return EngineColor;
    }
}

namespace {
int carWidth(const TWagonInfo &car, double s)
{
    return roundHalfEven(saneMetres(car.Len) * s);
}

double scaleOf(int position)
{
    return zoomOfPosition(position);
}

// Position 12 gives 8.4, which rounds to 8, so the baseline is 108. schemeSize repeats this
// expression and must stay in step.
int baselineOf(int position)
{
    return roundHalfEven(position * 0.7) + 100;
}
} // namespace

// The width is 100 plus each car's width plus a one-pixel gap. The height is the baseline plus
// BelowSideView.
QSize schemeSize(const TWagonData &cars, int position)
{
    position = std::clamp(position, MinZoomPosition, MaxZoomPosition);
    const double s = scaleOf(position);
    // A car is at most MaxCarMetres * 15 + 1 pixels, so only an absurd number
    // of cars could pass int; the sum saturates rather than wraps.
    qint64 width = 100;
    for (const TWagonInfo &car : cars)
        width = std::min<qint64>(width + carWidth(car, s) + 1, std::numeric_limits<int>::max());
    return {int(width), roundHalfEven(position * 0.7) + 100 + BelowSideView};
}

// Places cars left to right from LeftMargin, each one pixel after the last. Each top view is
// centred in the TopViewHeight band and each side view stands on the baseline.
Layout layoutScheme(const TWagonData &cars, int position)
{
    position = std::clamp(position, MinZoomPosition, MaxZoomPosition);
    const double s = scaleOf(position);
    Layout l;
    l.size = schemeSize(cars, position);
    l.baseline = baselineOf(position);
    const int b = l.baseline;
    const int corner = roundHalfEven(s * 1.3);
    const bool texts = position >= TextZoomPosition;
    int x = LeftMargin;
    l.cars.reserve(cars.size());
    for (const TWagonInfo &car : cars) {
        CarLayout c;
        const int w = carWidth(car, s);
        const int t = roundHalfEven(saneMetres(car.Width) * s);
        const int h = roundHalfEven(saneMetres(car.Height) * s);
        const int topY = (TopViewHeight - t) / 2;
        const int bottomY = (t + TopViewHeight) / 2;
        c.top = QRect(x, topY, w, bottomY - topY);
        c.side = QRect(x, b - h, w, h);
        c.corner = corner;
        c.color = carColor(car);
        c.texts = texts;

        // A text slot spans the car's width. Its elide range is inset elideInset pixels from both
        // edges, which is 2 for the name and 0 for the others.
        auto slot = [&](int top, bool strict, int elideInset) {
            TextSlot t;
            t.top = top;
            t.spanLeft = x;
            t.spanWidth = w;
            t.strictlyNarrower = strict;
            t.elideLeft = x + elideInset;
            t.elideRight = x + w - elideInset;
            return t;
        };
        c.mass = slot(TopViewHeight / 2, false, 0);
        c.mass.alwaysCentred = true;
        c.name = slot(b - 13, true, 2);
        c.topMeasures = slot(78, false, 0);
        c.sideMeasures = slot(b + 5, false, 0);
        c.flip = slot(b + 20, false, 0);
        l.cars.append(c);
        // x is capped at half of int's maximum so that later x + w sums stay within int.
        x = int(std::min<qint64>(qint64(x) + w + 1, std::numeric_limits<int>::max() / 2));
    }
    return l;
}

// Text that fits is centred over the span: width 40 in span 100 starting at 10 gives left 40. The
// name slot needs strictly narrower text. A mass slot is always centred, even when wider. Text
// that does not fit takes the elide range and is flagged for elision.
TextPlacement placeText(const TextSlot &slot, int textWidth)
{
    const bool fits = slot.alwaysCentred ||
                      (slot.strictlyNarrower ? textWidth < slot.spanWidth
                                             : textWidth <= slot.spanWidth);
    if (fits)
        return {slot.spanLeft + (slot.spanWidth - textWidth) / 2, textWidth, false};
    return {slot.elideLeft, std::max(0, slot.elideRight - slot.elideLeft), true};
}

} // namespace scheme
