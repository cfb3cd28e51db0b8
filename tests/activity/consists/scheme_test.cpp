// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry and colours of the drawn consist scheme.

#include "activity/consists/consistscheme.h"

#include <gtest/gtest.h>

namespace {
TWagonInfo car(int kind, double len, double width = 3.0, double height = 4.0,
               double weight = 0)
{
    TWagonInfo c;
    c.ftype = std::uint8_t(kind);
    c.Len = len;
    c.Width = width;
    c.Height = height;
    c.Weight = weight;
    return c;
}
} // namespace

TEST(Scheme, RoundsHalvesToEven)
{
    const struct
    {
        double v;
        int r;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.4999, 2}, {2.5001, 3},
                 {-0.5, 0}, {-1.5, -2}, {140.0, 140}};
    for (const auto &c : cases)
        EXPECT_EQ(scheme::roundHalfEven(c.v), c.r) << c.v;
}

TEST(Scheme, WidthsFollowLengthAndZoom)
{
    // A car of 17.5 m at zoom 8.0 is 140 pixels wide; two such cars make a
    // scheme 2 * (140 + 1) + 100 = 382 pixels wide.
    const TWagonData two{car(ckFreight, 17.5), car(ckCarriage, 17.5)};
    const scheme::Layout l = scheme::layoutScheme(two, 80);
    ASSERT_EQ(l.cars.size(), 2);
    EXPECT_EQ(l.cars[0].top.width(), 140);
    EXPECT_EQ(l.cars[0].top.left(), 50);
    EXPECT_EQ(l.cars[1].top.left(), 50 + 140 + 1);
    EXPECT_EQ(l.size, QSize(382, 56 + 100 + scheme::BelowSideView));
    EXPECT_EQ(scheme::schemeSize(two, 80), l.size);
    EXPECT_EQ(scheme::schemeSize({}, 10), QSize(100, 107 + scheme::BelowSideView));
    // Half a pixel rounds to the even neighbour: 2.5 m at scale 1.0 is 2 px,
    // 3.5 m is 4 px.
    const scheme::Layout small = scheme::layoutScheme({car(ckEngine, 2.5), car(ckEngine, 3.5)}, 10);
    EXPECT_EQ(small.cars[0].side.width(), 2);
    EXPECT_EQ(small.cars[1].side.width(), 4);
    EXPECT_EQ(small.size.width(), 100 + 3 + 5);
}

TEST(Scheme, ViewsFromAboveAndFromTheSide)
{
    // Zoom 10.0: 3.2 m wide is 32 px, centred in the band of 100: 34..66.
    // Baseline round(100 * 0.7) + 100 = 170; 4.1 m high is 41 px above it.
    const scheme::Layout l = scheme::layoutScheme({car(ckEngine, 20, 3.2, 4.1)}, 100);
    EXPECT_EQ(l.baseline, 170);
    EXPECT_EQ(l.cars[0].top, QRect(50, 34, 200, 32));
    EXPECT_EQ(l.cars[0].side, QRect(50, 129, 200, 41));
    EXPECT_EQ(l.cars[0].corner, 13);
    // A car wider than the band: (100 - 120) div 2 truncates toward zero.
    const scheme::Layout wide = scheme::layoutScheme({car(ckEngine, 1, 12.0)}, 100);
    EXPECT_EQ(wide.cars[0].top.top(), -10);
    EXPECT_EQ(wide.cars[0].top.height(), 120);
}

TEST(Scheme, TextsFromZoomSixOn)
{
    const TWagonData one{car(ckFreight, 15)};
    EXPECT_FALSE(scheme::layoutScheme(one, 59).cars[0].texts);
    EXPECT_TRUE(scheme::layoutScheme(one, 60).cars[0].texts);
    const scheme::CarLayout c = scheme::layoutScheme(one, 60).cars[0];
    const int b = scheme::layoutScheme(one, 60).baseline; // round(42) + 100
    EXPECT_EQ(b, 142);
    EXPECT_EQ(c.name.top, b - 13);
    EXPECT_EQ(c.topMeasures.top, 78);
    EXPECT_EQ(c.sideMeasures.top, b + 5);
    EXPECT_EQ(c.flip.top, b + 20);
}

TEST(Scheme, TextIsCentredWhenItFitsElseElided)
{
    const scheme::CarLayout c = scheme::layoutScheme({car(ckFreight, 20)}, 100).cars[0];
    // 20 m at scale 10.0: the car spans 50..250 (200 px).
    EXPECT_EQ(scheme::placeText(c.topMeasures, 100).left, 100);
    EXPECT_FALSE(scheme::placeText(c.topMeasures, 200).elided); // at most the width fits
    const scheme::TextPlacement m = scheme::placeText(c.topMeasures, 201);
    EXPECT_TRUE(m.elided);
    EXPECT_EQ(m.left, 50);
    EXPECT_EQ(m.width, 200);
    // The name must be narrower than the car and is cut 2 px inside it.
    const scheme::TextPlacement n = scheme::placeText(c.name, 200);
    EXPECT_TRUE(n.elided);
    EXPECT_EQ(n.left, 52);
    EXPECT_EQ(n.width, 196);
    EXPECT_FALSE(scheme::placeText(c.mass, 500).elided);
}

TEST(Scheme, HeavierCarsAreDarker)
{
    // 60 t darkens by 30 percent: v - 30 * v div 100.
    EXPECT_EQ(scheme::carColor(car(ckFreight, 1, 1, 1, 60)), (scheme::Rgb{172, 116, 46}));
    EXPECT_EQ(scheme::carColor(car(ckCarriage, 1, 1, 1, 0)), scheme::CarriageColor);
    // round(5 / 2) = 2 (half to even), round(7 / 2) = 4.
    EXPECT_EQ(scheme::carColor(car(ckCarriage, 1, 1, 1, 5)), scheme::darken(scheme::CarriageColor, 2));
    EXPECT_EQ(scheme::carColor(car(ckCarriage, 1, 1, 1, 7)), scheme::darken(scheme::CarriageColor, 4));
    // Beyond 200 t the car is black, never wrapped around.
    EXPECT_EQ(scheme::carColor(car(ckFreight, 1, 1, 1, 500)), (scheme::Rgb{0, 0, 0}));
    // Engines and tenders keep their colour whatever they weigh.
    EXPECT_EQ(scheme::carColor(car(ckEngine, 1, 1, 1, 120)), scheme::EngineColor);
    EXPECT_EQ(scheme::carColor(car(ckTender, 1, 1, 1, 80)), scheme::EngineColor);
}

TEST(Scheme, ZoomPositions)
{
    EXPECT_EQ(scheme::positionOfZoom(8.0), 80);
    EXPECT_EQ(scheme::positionOfZoom(0.2), 10);
    EXPECT_EQ(scheme::positionOfZoom(99), 150);
    EXPECT_EQ(scheme::positionOfZoom(6.04), 60);
    EXPECT_DOUBLE_EQ(scheme::zoomOfPosition(59), 5.9);
}
