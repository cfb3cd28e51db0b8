// SPDX-License-Identifier: GPL-3.0-or-later
#include "consistschemepainter.h"

#include "activity/consists/consistscheme.h"
#include "core/i18n/messages.h"
#include "text/atomicsave.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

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

// Draws text into its slot: centred when it fits, else cut with an ellipsis.
void drawSlotText(QPainter &p, const scheme::TextSlot &slot, const QString &text,
                  bool centreVertically)
{
    const QFontMetrics fm(p.font());
    const scheme::TextPlacement place = scheme::placeText(slot, fm.horizontalAdvance(text));
    const QString shown =
        place.elided ? fm.elidedText(text, Qt::ElideRight, place.width) : text;
    const int top = centreVertically ? slot.top - fm.height() / 2 : slot.top;
    const int width = place.elided ? place.width : fm.horizontalAdvance(shown);
    p.drawText(QRect(place.left, top, std::max(width, 1), fm.height()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}
} // namespace

void paintConsistScheme(QPainter &p, const TWagonData &cars, int position,
                        const QColor &background)
{
    const scheme::Layout layout = scheme::layoutScheme(cars, position);
    p.save();
    p.fillRect(QRect(QPoint(0, 0), layout.size), background);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor inverted(255 - background.red(), 255 - background.green(),
                          255 - background.blue());

    for (qsizetype i = 0; i < layout.cars.size(); ++i) {
        const scheme::CarLayout &c = layout.cars.at(i);
        const TWagonInfo &car = cars.at(i);
        p.setPen(Qt::NoPen);
        p.setBrush(toColor(c.color));
        const qreal radius = c.corner / 2.0;
        p.drawRoundedRect(c.top, radius, radius);
        p.drawRoundedRect(c.side, radius, radius);
        if (!c.texts)
            continue;

        p.setPen(Qt::white);
        p.setFont(schemeFont(9));
        drawSlotText(p, c.mass, fmt(sGraphSchemeWagWeight, car.Weight), true);

        p.setPen(inverted);
        p.setFont(schemeFont(7));
        drawSlotText(p, c.name, car.Name, false);

        p.setFont(schemeFont(8));
        drawSlotText(p, c.topMeasures, fmt(sGraphSchemeWagMeasures, car.Len, car.Width), false);
        drawSlotText(p, c.sideMeasures, fmt(sGraphSchemeWagMeasures, car.Len, car.Height),
                     false);
        if (car.Flip)
            drawSlotText(p, c.flip, QStringLiteral("flip"), false);
    }
    p.restore();
}

QImage renderConsistScheme(const TWagonData &cars, int position, const QColor &background)
{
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
    const QImage image = renderConsistScheme(cars, position, QColor(Qt::white));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG")) {
        if (error)
            *error = QStringLiteral("the image could not be encoded as PNG");
        return false;
    }
    return saveFileAtomically(fileName, png.data(), error);
}

} // namespace render
