/*
 * Draws a round logo at the requested size by scaling a fixed design, from the disc up to the
 * letter and ornaments.
 */
#include "logo.h"

#include "artwork_fonts.h"
#include "ornaments.h"
#include "palette.h"

#include <QPainter>
#include <QRadialGradient>

namespace mirava::artwork {

QImage renderLogo(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels and the corners outside the disc are never painted,
    // so they must be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Designed on a 200 × 200 grid.
    p.scale(size / 200.0, size / 200.0);
    const QPointF centre(100, 100);

    // The light sits up and left of the centre. The disc's farthest point is about 149 units from
    // it, 0.88 of the radius, so the rim stops just short of full wineDeep.
    QRadialGradient disc(QPointF(72, 60), 170);
    disc.setColorAt(0, wineLight);
    disc.setColorAt(0.5, wine);
    disc.setColorAt(1, wineDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(centre, 100, 100);

    p.setBrush(Qt::NoBrush);
    p.setPen(linePen(withAlpha(gold, 0.9), 1.6));
    p.drawEllipse(centre, 88, 88);
    p.setPen(linePen(withAlpha(ivory, 0.35), 0.8));
    p.drawEllipse(centre, 83, 83);

    drawCentredText(p, QPointF(100, 106), QStringLiteral("M"), serifFont(104), ivory);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(starPath(QPointF(142, 56), 11, 2.6, 4));
    p.drawEllipse(QPointF(60, 146), 2.4, 2.4);
    return image;
}

} // namespace mirava::artwork
