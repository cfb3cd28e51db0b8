// SPDX-License-Identifier: GPL-3.0-or-later
// The consist scheme drawn and saved as a PNG image.

#include "activity/consists/consistscheme.h"
#include "activity/consists/consiststat.h"
#include "core/i18n/tsimodule.h"
#include "render/consistschemepainter.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Makes a car of the given kind, length and mass, with a fixed width of 3, height of 4 and the
// name "car"; the kind is narrowed to one byte for ftype.
TWagonInfo car(int kind, double len, double weight)
{
    TWagonInfo c;
    c.ftype = std::uint8_t(kind);
    c.Len = len;
    c.Width = 3.0;
    c.Height = 4.0;
    c.Weight = weight;
    c.Name = QStringLiteral("car");
    return c;
}

// Text needs the GUI application; the offscreen platform needs no display.
bool ensureGuiApplication()
{
    // An existing core-only application cannot draw text, so the callers skip rather than create a
    // second application object.
    if (QCoreApplication::instance())
        return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    // Only sets the offscreen platform when none is chosen, so a platform given in the environment
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication needs argc and argv to stay valid for as long as it lives.
    static int argc = 1;
    static char name[] = "test_render";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives for the whole test program
    return true;
}

// Pixels in the rectangle that are neither white nor the car's colour: text.
int textPixels(const QImage &image, const QRect &r, QRgb carColor)
{
    // Alpha is forced to opaque on both sides before comparing, so only the colour decides; every
    // pixel that is neither white nor the car's colour counts as text.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xff000000u;
            if (p != 0xffffffffu && p != (carColor | 0xff000000u))
                ++n;
        }
    return n;
}

} // namespace

// Uses two 17.5 m cars at zoom 80; the expected size is fixed, with the side view's extra band
// below added on.
TEST(ConsistPng, WrittenAtFullSizeWithTextsFromZoomSix)
{
    if (!ensureGuiApplication())
        GTEST_SKIP() << "another application object without GUI exists";
    // The mass and measure texts are localized formats.
    static TTsiModule tsi(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
    tsi.setActiveLanguage(TTsiModule::ENGLISH);
    QTemporaryDir dir;
    // A freight car first and an engine second, so the colour check below looks at the freight
    // car.
    const TWagonData cars{car(ckFreight, 17.5, 60), car(ckEngine, 17.5, 100)};
    const QString file = dir.filePath(QStringLiteral("scheme.png"));
    QString error;
    ASSERT_TRUE(render::saveConsistSchemePng(cars, 80, file, &error)) << error.toStdString();
    QImage image(file, "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(382, 156 + scheme::BelowSideView));
    // The point 10,10 lies in the white margin.
    EXPECT_EQ(image.pixel(10, 10) | 0xff000000u, 0xffffffffu); // white margin
    const scheme::Rgb freight = scheme::carColor(cars[0]);
    const scheme::Layout layout = scheme::layoutScheme(cars, 80);
    // Three pixels above the baseline at the centre of the first car's side view falls inside its
    // fill, which must be the freight colour.
    const QPoint inSide = layout.cars[0].side.center();
    EXPECT_EQ(image.pixel(inSide.x(), layout.baseline - 3) | 0xff000000u,
              qRgb(freight.r, freight.g, freight.b));

    // The measures below the top view appear from zoom position 60 on.
    const QRgb freightRgb = qRgb(freight.r, freight.g, freight.b);
    // 59 and 60 lie on each side of the point where the measures appear: text pixels in the
    // 12-pixel band from y 78 under the first car's top view are expected only at 60.
    for (const int position : {59, 60}) {
        const QImage at = render::renderConsistScheme(cars, position);
        const scheme::CarLayout &c = scheme::layoutScheme(cars, position).cars[0];
        const QRect band(c.top.left(), 78, c.top.width(), 12);
        EXPECT_EQ(textPixels(at, band, freightRgb) > 0, position == 60) << position;
    }

    // A folder that does not exist: an error, no file.
    error.clear();
    // The parent folders do not exist, so saving must fail, report an error and leave no file
    // behind.
    const QString bad = dir.filePath(QStringLiteral("no/such/folder/x.png"));
    EXPECT_FALSE(render::saveConsistSchemePng(cars, 80, bad, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(bad));
}

// Broken files give sizes and masses that once reached int casts unchecked
// (undefined behaviour): the scheme stays bounded and can still be saved.
TEST(ConsistPng, AbsurdSizesAndMassesGiveBoundedScheme)
{
    if (!ensureGuiApplication())
        GTEST_SKIP() << "another application object without GUI exists";
    // Infinities and NaN are fed in as well as huge and negative finite values.
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double len, width, height, weight;
    } cases[] = {
        {1e20, 1e20, 1e20, 1e20},   {-1e20, -5, -4, -1e20}, {inf, inf, inf, inf},
        {-inf, -inf, -inf, -inf},   {nan, nan, nan, nan},   {17.5, 3, 4, 1e300},
        {3e9, 3, 4, -60},           {17.5, 2e9, -2e9, nan},
    };
    // The largest car: MaxCarMetres at the largest scale.
    const int maxSide = int(scheme::MaxCarMetres * scheme::MaxZoomPosition / 10);
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString label =
            QStringLiteral("%1 %2 %3 %4").arg(c.len).arg(c.width).arg(c.height).arg(c.weight);
        // Each kind is tried, because drawing and colour depend on it (the freight colour depends
        // on mass, checked below).
        for (const int kind : {ckEngine, ckFreight, ckCarriage}) {
            TWagonInfo bad = car(kind, c.len, c.weight);
            bad.Width = c.width;
            bad.Height = c.height;
            // A normal engine comes first, and the bad car appears twice, so the placement of the
            // cars after a broken one is checked too.
            const TWagonData cars{car(ckEngine, 17.5, 100), bad, bad};
            // -7 and 100000 lie outside the zoom range and must be handled like the values in
            // range.
            for (const int position : {scheme::MinZoomPosition, 80, scheme::MaxZoomPosition,
                                       -7, 100000}) {
                const scheme::Layout l = scheme::layoutScheme(cars, position);
                SCOPED_TRACE(label.toStdString() + " at " + std::to_string(position));
                ASSERT_EQ(l.cars.size(), 3);
                EXPECT_EQ(l.size, scheme::schemeSize(cars, position));
                EXPECT_GE(l.size.width(), 100);
                // At most three cars of maxSide each plus one pixel between cars, plus 100 for
                // margins; for example, with maxSide 500 the width is at most 100 + 3 × 501 =
                // 1603.
                EXPECT_LE(l.size.width(), 100 + 3 * (maxSide + 1));
                EXPECT_LE(l.size.height(), scheme::MaxZoomPosition + 100 + scheme::BelowSideView);
                // Cars are laid out left to right: each one's top and side views start at x, and
                // the next car starts one pixel after the top view ends.
                int x = scheme::LeftMargin;
                for (const scheme::CarLayout &cl : l.cars) {
                    for (const QRect &r : {cl.top, cl.side}) {
                        EXPECT_GE(r.width(), 0);
                        EXPECT_LE(r.width(), maxSide);
                        EXPECT_GE(r.height(), 0);
                        EXPECT_LE(r.height(), maxSide);
                        EXPECT_EQ(r.left(), x);
                    }
                    // The top view must start within the upper half of the top-view band, even for
                    // huge heights.
                    EXPECT_LE(cl.top.top(), scheme::TopViewHeight / 2);
                    x += cl.top.width() + 1;
                }
                // A mass that is not a number is no mass: the plain colour.
                if (std::isnan(c.weight) && kind == ckFreight) {
                    EXPECT_EQ(l.cars[1].color, scheme::FreightColor);
                }
            }
            // The same file is written again for each kind; the saved image must have the computed
            // size, which shows that a bounded layout can be painted.
            const QString file = dir.filePath(QStringLiteral("absurd.png"));
            QString error;
            ASSERT_TRUE(render::saveConsistSchemePng(cars, scheme::MaxZoomPosition, file, &error))
                << error.toStdString();
            const QImage image(file, "PNG");
            // The read-back image has exactly the scheme size at the largest zoom.
            EXPECT_EQ(image.size(), scheme::schemeSize(cars, scheme::MaxZoomPosition));
        }
    }
}

// Sizes are whole at every zoom step in both languages: inside the drawing,
// clear of the other cars' sizes.
TEST(ConsistPng, LabelsWholeInsideTheDrawingAtEveryStep)
{
    if (!ensureGuiApplication())
        GTEST_SKIP() << "another application object without GUI exists";
    static TTsiModule tsi(QStringLiteral(VELNOR_SOURCE_DIR "/data/Localization.sil"));
    // Four cars of different kinds and lengths; the engine is made narrower, and the last car is
    // flipped, which adds one label.
    TWagonData cars{car(ckEngine, 9.6, 100), car(ckFreight, 9.6, 22.5),
                    car(ckCarriage, 26.4, 48), car(ckFreight, 7.2, 100)};
    cars[0].Width = 2.7;
    cars[3].Flip = true;
    // Both languages are run because the localized mass and size texts differ in length.
    for (const int language : {TTsiModule::ENGLISH, TTsiModule::RUSSIAN}) {
        tsi.setActiveLanguage(language);
        // Every zoom step of 10 from the first one that draws text up to the largest.
        for (int position = scheme::TextZoomPosition; position <= scheme::MaxZoomPosition;
             position += 10) {
            SCOPED_TRACE("language " + std::to_string(language) + " at "
                         + std::to_string(position));
            const QRect drawing(QPoint(0, 0), scheme::schemeSize(cars, position));
            const scheme::Layout layout = scheme::layoutScheme(cars, position);
            const QList<render::SchemeLabel> labels =
                render::schemeLabels(cars, position, QColor(Qt::white));
            QList<QRect> sizes;
            for (const render::SchemeLabel &label : labels) {
                const std::string text = label.text.toStdString();
                EXPECT_TRUE(drawing.contains(label.rect)) << text;
                // The drawn rectangle holds the text as the font draws it.
                const QFontMetrics fm(label.font);
                // A 10000-pixel box lets the font report the text's unwrapped size, which the
                // label's rectangle must cover in both directions.
                const QRect needed = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft,
                                                     label.text);
                EXPECT_GE(label.rect.width(), needed.width()) << text;
                EXPECT_GE(label.rect.height(), needed.height()) << text;
                // Labels holding "×" are the size labels; they must not be shortened with an
                // ellipsis, and they are collected for the overlap check.
                if (label.text.contains(u'×')) {
                    EXPECT_FALSE(label.text.contains(QChar(0x2026))) << text;
                    sizes.append(label.rect);
                }
            }
            // Every pair of size labels is compared once; any overlap fails and names both.
            for (qsizetype a = 0; a < sizes.size(); ++a)
                for (qsizetype b = a + 1; b < sizes.size(); ++b)
                    EXPECT_FALSE(sizes[a].intersects(sizes[b])) << a << " and " << b;
            // Two size labels per car, so 8 for the four cars here.
            EXPECT_EQ(sizes.size(), 2 * cars.size());
            // 4 × 4 + 1 = 17: four labels per car and one for the flipped car.
            EXPECT_EQ(labels.size(), 4 * cars.size() + 1); // mass, name, two sizes; one flip
            // The whole drawing, at its full size, was painted with them.
            EXPECT_EQ(render::renderConsistScheme(cars, position).size(), drawing.size());
            EXPECT_EQ(layout.size, drawing.size());
        }
    }
}
