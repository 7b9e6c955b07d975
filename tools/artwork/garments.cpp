/*
 * Turns a garment's kind, colour and position into a painted piece or the area it covers. shapeOf
 * supplies paths in the piece's own units and placement carries them to the picture: painting does
 * so through the painter's transform, while garmentOutline maps the path itself. The layers go
 * down from shadow to buttons, and their order decides what stays visible.
 */
#include "garments.h"

#include "garment_shape.h"
#include "ornaments.h"
#include "palette.h"

#include <QLinearGradient>
#include <QTransform>

namespace mirava::artwork {
namespace {

GarmentShape shapeOf(GarmentKind kind) {
    switch (kind) {
    case GarmentKind::Shirt:
        return shirtShape();
    case GarmentKind::LooseBlouse:
        return looseBlouseShape();
    case GarmentKind::Turtleneck:
        return turtleneckShape();
    case GarmentKind::DrapedTop:
        return drapedTopShape();
    case GarmentKind::SleevelessTop:
        return sleevelessTopShape();
    case GarmentKind::Jacket:
        return jacketShape();
    case GarmentKind::LongJacket:
        return longJacketShape();
    case GarmentKind::Coat:
        return coatShape();
    case GarmentKind::Trousers:
        return trousersShape();
    case GarmentKind::HighWaistTrousers:
        return highWaistTrousersShape();
    case GarmentKind::WideTrousers:
        return wideTrousersShape();
    case GarmentKind::MidiDress:
        return midiDressShape();
    case GarmentKind::AsymmetricSkirt:
        return asymmetricSkirtShape();
    case GarmentKind::CuffBracelet:
        return cuffBraceletShape();
    case GarmentKind::Bangle:
        return bangleShape();
    case GarmentKind::Earrings:
        return earringsShape();
    case GarmentKind::Ring:
        return ringShape();
    case GarmentKind::Clutch:
        return clutchShape();
    case GarmentKind::Loafers:
        return loafersShape();
    case GarmentKind::Sandals:
        return sandalsShape();
    }
    // Reached only for a value outside the enumerators; the empty shape paints nothing and has an
    // empty outline.
    return {};
}

QTransform placement(const Garment& garment) {
    // Qt applies the last call first: a point is scaled, turned about the shape's origin, then
    // moved. With scale 2, no turn and centre (100, 50), the point (10, 0) lands at (120, 50).
    QTransform transform;
    transform.translate(garment.centre.x(), garment.centre.y());
    transform.rotate(garment.rotation);
    transform.scale(garment.scale, garment.scale);
    return transform;
}

bool isDark(const QColor& color) {
    // This limit is higher than the one in shadeOf: cloth of lightness 0.3 gets lighter edges and
    // buttons but still a darker lining.
    return color.lightnessF() < 0.35;
}

// Linings and soles: a deeper shade, or a lighter one where the cloth is
// too dark for a deeper shade to show.
QColor shadeOf(const QColor& color) {
    return color.lightnessF() < 0.2 ? color.lighter(150) : color.darker(130);
}

void paintShadow(QPainter& p, const QPainterPath& area) {
    p.save();
    p.translate(3, 6);
    const qreal widths[] = {18, 12, 7, 3};
    // Half of each stroke falls outside the outline, reaching 9, 6, 3.5 and 1.5 units. The faint
    // coats pile up towards the piece, which softens the edge without a blur.
    for (const qreal width : widths) {
        p.setPen(QPen(QColor(70, 40, 30, 6), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(70, 40, 30, 6));
        p.drawPath(area);
    }
    p.restore();
}

void paintSheen(QPainter& p, const QPainterPath& body) {
    const QRectF box = body.boundingRect();
    QLinearGradient sheen(box.topLeft(), box.bottomRight());
    // Clear stops on both sides of each white one keep the sheen to two bands, the second fainter.
    sheen.setColorAt(0.18, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.34, QColor(255, 255, 255, 70));
    sheen.setColorAt(0.46, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.62, QColor(255, 255, 255, 40));
    sheen.setColorAt(0.72, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawPath(body);
}

QPainterPath coveredArea(const GarmentShape& shape) {
    QPainterPath area = shape.body;
    for (const QPainterPath& part : shape.shade) {
        area = area.united(part);
    }
    for (const QPainterPath& part : shape.trim) {
        area = area.united(part);
    }
    return area;
}

} // namespace

void paintGarment(QPainter& painter, const Garment& garment) {
    const GarmentShape shape = shapeOf(garment.kind);
    painter.save();
    painter.setTransform(placement(garment), true);

    paintShadow(painter, coveredArea(shape));
    const QRectF box = shape.body.boundingRect();
    QLinearGradient cloth(box.topLeft(), box.bottomRight());
    cloth.setColorAt(0, garment.color.lighter(112));
    cloth.setColorAt(1, garment.color.darker(110));
    const bool dark = isDark(garment.color);
    const QColor edge = dark ? withAlpha(garment.color.lighter(160), 0.75)
                             : withAlpha(garment.color.darker(130), 0.8);

    painter.setPen(linePen(edge, 0.9));
    painter.setBrush(cloth);
    painter.drawPath(shape.body);
    if (garment.satin) {
        paintSheen(painter, shape.body);
    }
    // paintSheen leaves the painter without a pen, so the edge pen has to be set again.
    painter.setPen(linePen(edge, 0.9));
    painter.setBrush(shadeOf(garment.color));
    for (const QPainterPath& part : shape.shade) {
        painter.drawPath(part);
    }
    // The gradient is still laid out over the body's box, so a collar takes the tone of the cloth
    // around it.
    painter.setBrush(cloth);
    for (const QPainterPath& part : shape.trim) {
        painter.drawPath(part);
    }
    // Filling a path closes its open lines, so a brush left set here would flood the curved folds.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(linePen(withAlpha(edge, 0.85), 0.8));
    painter.drawPath(shape.seams);
    painter.setPen(linePen(edge, 0.6));
    painter.setBrush(dark ? garment.color.lighter(160) : garment.color.darker(140));
    painter.drawPath(shape.buttons);
    painter.restore();
}

QPainterPath garmentOutline(const Garment& garment) {
    return placement(garment).map(coveredArea(shapeOf(garment.kind)));
}

} // namespace mirava::artwork
