// SPDX-License-Identifier: GPL-3.0-or-later
#include "consistschemepainter.h"

#include "activity/consists/consistscheme.h"
#include "core/i18n/messages.h"
#include "text/atomicsave.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace render {

namespace {
QColor toColor(scheme::Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

QFont schemeFont(int pointSize)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(pointSize);
    return f;
}

// Black or white, whichever reads better on the car's colour.
QColor textOn(scheme::Rgb c)
{
    // These are the usual luma weights times 1000, so 150000 is a brightness of 150 out of 255.
    // Pure red (255,0,0) gives 76245 and takes white text; yellow (255,255,0) gives 225930 and
    // takes black.
    return 299 * c.r + 587 * c.g + 114 * c.b < 150000 ? QColor(Qt::white) : QColor(Qt::black);
}

// The room a text takes as QPainter::drawText() lays it out (line breaks included).
QSize textSize(const QFontMetrics &fm, const QString &text)
{
    // The bounding box is large enough that nothing wraps, so only explicit line breaks add
    // height.
    return fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, text).size();
}

// A text in its slot: centred when it fits, else cut with an ellipsis.
QRect slotRect(const QFontMetrics &fm, const scheme::TextSlot &slot, int top, QString *text)
{
    // placeText decides from the slot and the text's width where the text goes and whether it must
    // be cut.
    const scheme::TextPlacement place = scheme::placeText(slot, textSize(fm, *text).width());
    if (place.elided)
        *text = fm.elidedText(*text, Qt::ElideRight, place.width);
    const QSize size = textSize(fm, *text);
    // The width is never less than the slot's, so drawText centres the text within the slot, and
    // it is never 0.
    return QRect(place.left, top, std::max({size.width(), place.width, 1}), size.height());
}

// A size, whole: on one line when it fits the car, else broken at the space
// that gives the narrowest two lines, centred on the car and kept inside the
// drawing's width.
QRect wholeRect(const QFontMetrics &fm, const scheme::TextSlot &slot, int drawingWidth,
                QString *text)
{
    int width = textSize(fm, *text).width();
    if (width > slot.spanWidth) {
        int best = -1;
        int bestWidth = width;
        // Every space is tried as the break point. Starting at i > 0 skips a leading space, which
        // would leave an empty first line.
        for (qsizetype i = text->indexOf(u' '); i > 0; i = text->indexOf(u' ', i + 1)) {
            const int w = std::max(textSize(fm, text->left(i)).width(),
                                   textSize(fm, text->mid(i + 1)).width());
            // Only a break narrower than the single line is taken. When none is, best stays -1 and
            // the text keeps one line.
            if (w < bestWidth) {
                bestWidth = w;
                best = int(i);
            }
        }
        if (best > 0) {
            (*text)[best] = u'\n';
            width = bestWidth;
        }
    }
    // The text is centred on the car's span and then clamped. Its left edge never goes below 0,
    // and its right edge stays inside drawingWidth unless the text is wider than the drawing, in
    // which case it starts at 0.
    const int left = std::clamp(slot.spanLeft + (slot.spanWidth - width) / 2, 0,
                                std::max(0, drawingWidth - width));
    return QRect(left, slot.top, width, textSize(fm, *text).height());
}
} // namespace

QList<SchemeLabel> schemeLabels(const TWagonData &cars, int position, const QColor &background)
{
    const scheme::Layout layout = scheme::layoutScheme(cars, position);
    // Measures outside the cars use the inverse of the background, so they stay readable on any
    // background.
    const QColor inverted(255 - background.red(), 255 - background.green(),
                          255 - background.blue());
    // File names grow with the scale: 7 points at 6.0, 12 at 15.0.
    const int namePoints = 7 + (std::clamp(position, scheme::TextZoomPosition,
                                           scheme::MaxZoomPosition) - scheme::TextZoomPosition) / 18;
    const QFont massFont = schemeFont(9), nameFont = schemeFont(namePoints),
                sizeFont = schemeFont(8);
    const QFontMetrics massMetrics(massFont), nameMetrics(nameFont), sizeMetrics(sizeFont);
    const int width = layout.size.width();
    QList<SchemeLabel> labels;
    for (qsizetype i = 0; i < layout.cars.size(); ++i) {
        const scheme::CarLayout &c = layout.cars.at(i);
        // Layout cars match cars by index. Those the layout gives no texts get no labels.
        if (!c.texts)
            continue;
        const TWagonInfo &car = cars.at(i);
        const QColor onCar = textOn(c.color);
        SchemeLabel mass{fmt(sGraphSchemeWagWeight, car.Weight), {}, massFont, onCar};
        mass.rect = slotRect(massMetrics, c.mass,
                             c.mass.top - textSize(massMetrics, mass.text).height() / 2, &mass.text);
        labels.append(mass);

        // The name stands on the side view's bottom (the slot's line), inside the car.
        SchemeLabel name{car.Name, {}, nameFont, onCar};
        // The name's bottom edge ends one pixel above the side view's baseline.
        name.rect = slotRect(nameMetrics, c.name,
                             layout.baseline - 1 - textSize(nameMetrics, name.text).height(),
                             &name.text);
        labels.append(name);

        SchemeLabel top{fmt(sGraphSchemeWagMeasures, car.Len, car.Width), {}, sizeFont, inverted};
        top.rect = wholeRect(sizeMetrics, c.topMeasures, width, &top.text);
        labels.append(top);
        SchemeLabel side{fmt(sGraphSchemeWagMeasures, car.Len, car.Height), {}, sizeFont, inverted};
        side.rect = wholeRect(sizeMetrics, c.sideMeasures, width, &side.text);
        labels.append(side);
        if (car.Flip) {
            scheme::TextSlot below = c.flip;
            // The flip note goes under the side measure's actual box, which is two lines tall when
            // wholeRect broke it.
            below.top = std::max(c.flip.top, side.rect.bottom() + 1);
            SchemeLabel flip{QStringLiteral("flip"), {}, sizeFont, inverted};
            flip.rect = wholeRect(sizeMetrics, below, width, &flip.text);
            labels.append(flip);
        }
    }
    return labels;
}

void paintConsistScheme(QPainter &p, const TWagonData &cars, int position,
                        const QColor &background)
{
    const scheme::Layout layout = scheme::layoutScheme(cars, position);
    // The painter's state is saved and restored, so the caller's pen, brush and hints are left
    // unchanged.
    p.save();
    p.fillRect(QRect(QPoint(0, 0), layout.size), background);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const scheme::CarLayout &c : layout.cars) {
        p.setPen(Qt::NoPen);
        p.setBrush(toColor(c.color));
        // The layout's corner value is taken as a diameter, so the rounding radius is half of it.
        const qreal radius = c.corner / 2.0;
        p.drawRoundedRect(c.top, radius, radius);
        p.drawRoundedRect(c.side, radius, radius);
    }
    // Labels are computed after all car shapes, so text is drawn on top of every car.
    for (const SchemeLabel &label : schemeLabels(cars, position, background)) {
        p.setPen(label.color);
        p.setFont(label.font);
        p.drawText(label.rect, Qt::AlignHCenter | Qt::AlignTop, label.text);
    }
    p.restore();
}

QImage renderConsistScheme(const TWagonData &cars, int position, const QColor &background)
{
    // The format has no alpha channel, and the image is filled before painting so no uninitialised
    // pixels remain.
    QImage image(scheme::schemeSize(cars, position), QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    paintConsistScheme(p, cars, position, background);
    p.end();
    return image;
}

bool saveConsistSchemePng(const TWagonData &cars, int position, const QString &fileName,
                          QString *error)
{
    // The PNG always has a white background.
    const QImage image = renderConsistScheme(cars, position, QColor(Qt::white));
    QBuffer png;
    // The image is encoded in memory first, so the file is replaced only after encoding has
    // succeeded.
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG")) {
        if (error)
            *error = QStringLiteral("the image could not be encoded as PNG");
        return false;
    }
    return saveFileAtomically(fileName, png.data(), error);
}

} // namespace render
