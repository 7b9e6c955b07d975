#include "garments.h"

#include "ornaments.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace mirava::artwork {
namespace {

struct Shape {
    QPainterPath body;
    QPainterPath seams;
    QPainterPath darker; // parts in a deeper shade (lapels, waistbands, soles)
};

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF point : points) {
        if (first) {
            path.moveTo(point);
            first = false;
        } else {
            path.lineTo(point);
        }
    }
    path.closeSubpath();
    return path;
}

QPainterPath segment(QPointF from, QPointF to) {
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

QPainterPath mirrored(const QPainterPath& path) {
    return QTransform::fromScale(-1, 1).map(path);
}

QPainterPath withMirror(const QPainterPath& left) {
    return left.united(mirrored(left));
}

QPainterPath topBody(qreal halfWidth, qreal top, qreal bottom, qreal neck) {
    QPainterPath path(QPointF(-neck, top));
    path.lineTo(-halfWidth, top + 8);
    path.lineTo(-halfWidth - 2, bottom);
    path.quadTo(QPointF(0, bottom + 8), QPointF(halfWidth + 2, bottom));
    path.lineTo(halfWidth, top + 8);
    path.lineTo(neck, top);
    path.quadTo(QPointF(0, top + 10), QPointF(-neck, top));
    path.closeSubpath();
    return path;
}

QPainterPath sleeves(qreal halfWidth, qreal top, QPointF cuff, qreal cuffWidth) {
    const QPainterPath left =
        polygon({QPointF(-halfWidth + 2, top + 6), cuff, cuff + QPointF(cuffWidth, 6),
                 QPointF(-halfWidth + 2, top + 52)});
    return withMirror(left);
}

Shape shirt(bool loose) {
    const qreal half = loose ? 48 : 42;
    Shape shape;
    shape.body =
        topBody(half, -72, 70, 20).united(sleeves(half, -72, QPointF(loose ? -86 : -78, 24), 18));
    shape.darker = withMirror(polygon({QPointF(-20, -72), QPointF(-4, -50), QPointF(-16, -62)}));
    shape.seams.addPath(segment(QPointF(0, -56), QPointF(0, 74)));
    for (int i = 0; i < 5; ++i) {
        shape.seams.addEllipse(QPointF(4, -44 + i * 24), 1.6, 1.6);
    }
    shape.seams.addPath(segment(QPointF(-half + 2, -64), QPointF(-half + 2, -20)));
    shape.seams.addPath(segment(QPointF(half - 2, -64), QPointF(half - 2, -20)));
    return shape;
}

Shape turtleneck() {
    Shape shape;
    QPainterPath neck;
    neck.addRoundedRect(QRectF(-17, -88, 34, 20), 4, 4);
    shape.body =
        topBody(38, -72, 72, 17).united(sleeves(38, -72, QPointF(-64, 70), 16)).united(neck);
    for (int i = 0; i < 5; ++i) {
        shape.seams.addPath(segment(QPointF(-13 + i * 6.5, -86), QPointF(-13 + i * 6.5, -70)));
    }
    shape.seams.addPath(segment(QPointF(-36, 62), QPointF(36, 62)));
    return shape;
}

Shape drapedTop() {
    Shape shape;
    QPainterPath body(QPointF(-30, -52));
    body.quadTo(QPointF(0, -38), QPointF(30, -52));
    body.lineTo(40, 52);
    body.quadTo(QPointF(0, 62), QPointF(-40, 52));
    body.closeSubpath();
    shape.body = body;
    shape.seams.addPath(segment(QPointF(-28, -52), QPointF(-22, -84)));
    shape.seams.addPath(segment(QPointF(28, -52), QPointF(22, -84)));
    for (int i = 0; i < 3; ++i) {
        QPainterPath drape(QPointF(-30 + i * 3, -34 + i * 14));
        drape.quadTo(QPointF(0, -14 + i * 18), QPointF(32 - i * 2, -40 + i * 16));
        shape.seams.addPath(drape);
    }
    return shape;
}

Shape sleevelessTop() {
    Shape shape;
    QPainterPath body(QPointF(-18, -70));
    body.lineTo(-30, -68);
    body.quadTo(QPointF(-30, -40), QPointF(-42, -28));
    body.lineTo(-44, 56);
    body.quadTo(QPointF(0, 64), QPointF(44, 56));
    body.lineTo(42, -28);
    body.quadTo(QPointF(30, -40), QPointF(30, -68));
    body.lineTo(18, -70);
    body.quadTo(QPointF(0, -54), QPointF(-18, -70));
    body.closeSubpath();
    shape.body = body;
    shape.seams.addPath(segment(QPointF(-40, 46), QPointF(40, 46)));
    return shape;
}

Shape jacket(qreal length, qreal half) {
    Shape shape;
    shape.body = topBody(half, -78, length, 20)
                     .united(sleeves(half, -78, QPointF(-half - 36, length * 0.45 + 8), 20));
    shape.darker = withMirror(polygon({QPointF(-20, -78), QPointF(-2, 4), QPointF(-16, -30),
                                       QPointF(-28, -40), QPointF(-20, -56)}));
    shape.seams.addPath(segment(QPointF(0, 4), QPointF(0, length + 4)));
    shape.seams.addEllipse(QPointF(5, 18), 2.2, 2.2);
    shape.seams.addEllipse(QPointF(5, 38), 2.2, 2.2);
    shape.seams.addPath(segment(QPointF(-half + 10, length * 0.45), QPointF(-12, length * 0.45)));
    shape.seams.addPath(segment(QPointF(12, length * 0.45), QPointF(half - 10, length * 0.45)));
    return shape;
}

Shape coat() {
    Shape shape = jacket(104, 50);
    QPainterPath belt;
    belt.addRect(QRectF(-52, 10, 104, 9));
    shape.darker.addPath(belt);
    return shape;
}

Shape trousers(bool wide) {
    Shape shape;
    const qreal hem = wide ? 62 : 44;
    const QPainterPath left =
        polygon({QPointF(-36, -78), QPointF(0, -78), QPointF(0, -28), QPointF(-6, -24),
                 QPointF(wide ? -8 : -6, 86), QPointF(-hem, 86)});
    shape.body = withMirror(left);
    QPainterPath band;
    band.addRect(QRectF(-36, -84, 72, 10));
    shape.darker = band;
    shape.seams.addPath(segment(QPointF(0, -74), QPointF(0, -30)));
    shape.seams.addPath(segment(QPointF(-20, -72), QPointF(-18 - (wide ? 14 : 6), 84)));
    shape.seams.addPath(segment(QPointF(20, -72), QPointF(18 + (wide ? 14 : 6), 84)));
    return shape;
}

Shape midiDress() {
    Shape shape;
    QPainterPath body(QPointF(-14, -88));
    body.lineTo(-30, -84);
    body.quadTo(QPointF(-40, -80), QPointF(-38, -66));
    body.lineTo(-24, -10);
    body.quadTo(QPointF(-50, 50), QPointF(-58, 100));
    body.quadTo(QPointF(0, 110), QPointF(58, 100));
    body.quadTo(QPointF(50, 50), QPointF(24, -10));
    body.lineTo(38, -66);
    body.quadTo(QPointF(40, -80), QPointF(30, -84));
    body.lineTo(14, -88);
    body.quadTo(QPointF(0, -70), QPointF(-14, -88));
    body.closeSubpath();
    shape.body = body;
    shape.seams.addPath(segment(QPointF(-24, -10), QPointF(24, -10)));
    for (int i = -1; i <= 1; ++i) {
        shape.seams.addPath(segment(QPointF(i * 12, -6), QPointF(i * 30, 100)));
    }
    return shape;
}

Shape asymmetricSkirt() {
    Shape shape;
    QPainterPath body(QPointF(-26, -54));
    body.lineTo(26, -54);
    body.quadTo(QPointF(52, 0), QPointF(64, 30));
    body.cubicTo(QPointF(30, 52), QPointF(-20, 64), QPointF(-66, 82));
    body.quadTo(QPointF(-52, 10), QPointF(-26, -54));
    body.closeSubpath();
    shape.body = body;
    QPainterPath band;
    band.addRect(QRectF(-27, -62, 54, 9));
    shape.darker = band;
    for (int i = 0; i < 4; ++i) {
        QPainterPath fold(QPointF(-14 + i * 10, -50));
        fold.quadTo(QPointF(-22 + i * 16, 10), QPointF(-44 + i * 26, 70 - i * 10));
        shape.seams.addPath(fold);
    }
    return shape;
}

Shape bracelet() {
    Shape shape;
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), 30, 30);
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 19, 19);
    shape.body = ring.subtracted(hole);
    shape.seams.addEllipse(QPointF(0, 0), 24.5, 24.5);
    return shape;
}

Shape earrings() {
    Shape shape;
    for (int side = -1; side <= 1; side += 2) {
        const QPointF top(side * 18, -20);
        shape.body.addEllipse(top, 4, 4);
        QPainterPath drop(top + QPointF(0, 8));
        drop.cubicTo(top + QPointF(12, 22), top + QPointF(10, 38), top + QPointF(0, 38));
        drop.cubicTo(top + QPointF(-10, 38), top + QPointF(-12, 22), top + QPointF(0, 8));
        shape.body.addPath(drop);
        shape.seams.addPath(segment(top, top + QPointF(0, 8)));
    }
    return shape;
}

Shape ring() {
    Shape shape;
    QPainterPath band;
    band.addEllipse(QPointF(0, 6), 16, 16);
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 6), 11, 11);
    shape.body = band.subtracted(hole);
    shape.body.addPath(diamondPath(QPointF(0, -12), 9, 8));
    return shape;
}

Shape clutch() {
    Shape shape;
    shape.body.addRoundedRect(QRectF(-52, -30, 104, 60), 10, 10);
    shape.darker = polygon({QPointF(-52, -26), QPointF(52, -26), QPointF(0, 8)});
    shape.seams.addEllipse(QPointF(0, 6), 3.5, 3.5);
    return shape;
}

QPainterPath shoeSole(QPointF centre) {
    QPainterPath sole;
    sole.addRoundedRect(QRectF(centre.x() - 15, centre.y() - 40, 30, 80), 15, 15);
    return sole;
}

Shape loafers() {
    Shape shape;
    for (int side = -1; side <= 1; side += 2) {
        const QPointF c(side * 20, side * 6);
        shape.body.addPath(shoeSole(c));
        QPainterPath vamp(c + QPointF(-13, -4));
        vamp.quadTo(c + QPointF(0, 6), c + QPointF(13, -4));
        shape.seams.addPath(vamp);
        shape.seams.addPath(segment(c + QPointF(-8, -12), c + QPointF(8, -12)));
    }
    return shape;
}

Shape sandals() {
    Shape shape;
    for (int side = -1; side <= 1; side += 2) {
        const QPointF c(side * 20, side * 6);
        shape.body.addPath(shoeSole(c));
        QPainterPath strap;
        strap.addRect(QRectF(c.x() - 15, c.y() - 22, 30, 5));
        strap.addRect(QRectF(c.x() - 15, c.y() + 14, 30, 5));
        shape.darker.addPath(strap);
    }
    return shape;
}

Shape shapeOf(GarmentKind kind) {
    switch (kind) {
    case GarmentKind::Shirt:
        return shirt(false);
    case GarmentKind::LooseBlouse:
        return shirt(true);
    case GarmentKind::Turtleneck:
        return turtleneck();
    case GarmentKind::DrapedTop:
        return drapedTop();
    case GarmentKind::SleevelessTop:
        return sleevelessTop();
    case GarmentKind::Jacket:
        return jacket(64, 44);
    case GarmentKind::LongJacket:
        return jacket(92, 46);
    case GarmentKind::Coat:
        return coat();
    case GarmentKind::Trousers:
        return trousers(false);
    case GarmentKind::WideTrousers:
        return trousers(true);
    case GarmentKind::MidiDress:
        return midiDress();
    case GarmentKind::AsymmetricSkirt:
        return asymmetricSkirt();
    case GarmentKind::Bracelet:
        return bracelet();
    case GarmentKind::Earrings:
        return earrings();
    case GarmentKind::Ring:
        return ring();
    case GarmentKind::Clutch:
        return clutch();
    case GarmentKind::Loafers:
        return loafers();
    case GarmentKind::Sandals:
        return sandals();
    }
    return {};
}

bool isDark(const QColor& color) {
    return color.lightnessF() < 0.35;
}

void paintShadow(QPainter& p, const QPainterPath& body) {
    p.save();
    p.translate(3, 6);
    const qreal widths[] = {18, 12, 7, 3};
    for (const qreal width : widths) {
        p.setPen(QPen(QColor(70, 40, 30, 6), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(70, 40, 30, 6));
        p.drawPath(body);
    }
    p.restore();
}

void paintSheen(QPainter& p, const QPainterPath& body) {
    const QRectF box = body.boundingRect();
    QLinearGradient sheen(box.topLeft(), box.bottomRight());
    sheen.setColorAt(0.18, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.34, QColor(255, 255, 255, 70));
    sheen.setColorAt(0.46, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.62, QColor(255, 255, 255, 40));
    sheen.setColorAt(0.72, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawPath(body);
}

} // namespace

void paintGarment(QPainter& painter, const Garment& garment) {
    const Shape shape = shapeOf(garment.kind);
    painter.save();
    painter.translate(garment.centre);
    painter.rotate(garment.rotation);
    painter.scale(garment.scale, garment.scale);

    paintShadow(painter, shape.body);
    const QRectF box = shape.body.boundingRect();
    QLinearGradient fillGradient(box.topLeft(), box.bottomRight());
    fillGradient.setColorAt(0, garment.color.lighter(112));
    fillGradient.setColorAt(1, garment.color.darker(110));
    const QColor edge = isDark(garment.color) ? withAlpha(garment.color.lighter(135), 0.7)
                                              : withAlpha(garment.color.darker(125), 0.8);
    painter.setPen(linePen(edge, 0.9));
    painter.setBrush(fillGradient);
    painter.drawPath(shape.body);
    if (garment.satin) {
        paintSheen(painter, shape.body);
    }
    painter.setPen(linePen(edge, 0.9));
    painter.setBrush(isDark(garment.color) ? garment.color.lighter(125)
                                           : garment.color.darker(108));
    painter.drawPath(shape.darker);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(linePen(withAlpha(edge, 0.8), 0.8));
    painter.drawPath(shape.seams);
    painter.restore();
}

} // namespace mirava::artwork
