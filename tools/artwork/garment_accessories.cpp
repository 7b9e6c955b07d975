#include "garment_shape.h"
#include "ornaments.h"

#include <QTransform>

// Jewellery, bags and shoes.

namespace mirava::artwork {
namespace {

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

// The front half of an ellipse, as an open line.
QPainterPath frontArc(QPointF centre, qreal rx, qreal ry) {
    const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    QPainterPath arc;
    arc.arcMoveTo(box, 180);
    arc.arcTo(box, 180, 180);
    return arc;
}

// A loafer seen from the side, toe to the right: a low heel, a rounded
// vamp with a saddle strap and a moccasin seam over the toe.
GarmentShape loafer() {
    QPainterPath upper(QPointF(-44, -19));
    upper.lineTo(-47, 6);
    upper.lineTo(46, 6);
    upper.cubicTo(QPointF(56, 6), QPointF(58, -6), QPointF(48, -11));
    upper.cubicTo(QPointF(36, -17), QPointF(18, -24), QPointF(2, -22));
    upper.cubicTo(QPointF(-14, -12), QPointF(-30, -12), QPointF(-44, -19));
    upper.closeSubpath();

    GarmentShape shape;
    shape.body = upper;
    QPainterPath sole;
    sole.addRoundedRect(QRectF(-48, 4, 104, 6), 3, 3);
    shape.shade << sole.united(
        polygon({QPointF(-48, 6), QPointF(-30, 6), QPointF(-31, 15), QPointF(-47, 15)}));
    QPainterPath strap;
    strap.addRect(QRectF(4, -26, 20, 12));
    shape.trim << upper.intersected(strap);
    QPainterPath slot;
    slot.addRoundedRect(QRectF(9, -20, 10, 3.5), 1.75, 1.75);
    shape.shade << slot;
    QPainterPath toe(QPointF(24, -21));
    toe.cubicTo(QPointF(40, -20), QPointF(52, -12), QPointF(53, -3));
    shape.seams.addPath(toe);
    shape.seams.addPath(segment(QPointF(-40, -15), QPointF(-44, 2)));
    return shape;
}

// A flat sandal's sole seen from above, toe up: a left foot.
QPainterPath soleOutline() {
    QPainterPath sole(QPointF(0, 46));
    sole.cubicTo(QPointF(-14, 46), QPointF(-14, 30), QPointF(-13, 20));
    sole.cubicTo(QPointF(-12, 8), QPointF(-19, -8), QPointF(-18, -22));
    sole.cubicTo(QPointF(-18, -40), QPointF(-8, -48), QPointF(3, -48));
    sole.cubicTo(QPointF(14, -48), QPointF(18, -38), QPointF(17, -26));
    sole.cubicTo(QPointF(16, -12), QPointF(11, 4), QPointF(12, 16));
    sole.cubicTo(QPointF(13, 30), QPointF(12, 46), QPointF(0, 46));
    sole.closeSubpath();
    return sole;
}

QList<QPainterPath> mapped(const QTransform& transform, const QList<QPainterPath>& parts) {
    QList<QPainterPath> result;
    for (const QPainterPath& part : parts) {
        result << transform.map(part);
    }
    return result;
}

// `shape` transformed as a whole.
GarmentShape mapped(const QTransform& transform, const GarmentShape& shape) {
    return {transform.map(shape.body), mapped(transform, shape.shade),
            mapped(transform, shape.trim), transform.map(shape.seams),
            transform.map(shape.buttons)};
}

GarmentShape moved(const GarmentShape& shape, QPointF offset) {
    return mapped(QTransform::fromTranslate(offset.x(), offset.y()), shape);
}

// Two pieces that do not touch, as one shape.
GarmentShape together(const GarmentShape& first, const GarmentShape& second) {
    GarmentShape both = first;
    both.body.addPath(second.body);
    both.shade += second.shade;
    both.trim += second.trim;
    both.seams.addPath(second.seams);
    both.buttons.addPath(second.buttons);
    return both;
}

} // namespace

// A wide cuff seen at an angle: a tall band with its inside showing.
GarmentShape cuffBraceletShape() {
    GarmentShape shape;
    QPainterPath wall;
    wall.addRect(QRectF(-32, -12, 64, 24));
    shape.body =
        ellipse(QPointF(0, -12), 32, 12).united(wall).united(ellipse(QPointF(0, 12), 32, 12));
    shape.shade << ellipse(QPointF(0, -12), 27, 8.5);
    shape.seams.addPath(frontArc(QPointF(0, -6), 32, 12));
    shape.seams.addPath(frontArc(QPointF(0, 6), 32, 12));
    return shape;
}

// A slim bangle seen at an angle.
GarmentShape bangleShape() {
    GarmentShape shape;
    shape.body = ellipse(QPointF(0, 0), 30, 13).subtracted(ellipse(QPointF(0, -1), 25.5, 9.5));
    shape.seams.addPath(frontArc(QPointF(0, -0.5), 28, 11));
    return shape;
}

// A pair of drop earrings.
GarmentShape earringsShape() {
    GarmentShape shape;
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

// A ring with a stone.
GarmentShape ringShape() {
    GarmentShape shape;
    shape.body = ellipse(QPointF(0, 6), 16, 16).subtracted(ellipse(QPointF(0, 6), 11, 11));
    shape.body.addPath(diamondPath(QPointF(0, -12), 9, 8));
    return shape;
}

// An envelope clutch.
GarmentShape clutchShape() {
    GarmentShape shape;
    shape.body.addRoundedRect(QRectF(-52, -30, 104, 60), 10, 10);
    shape.shade << polygon({QPointF(-52, -26), QPointF(52, -26), QPointF(0, 8)});
    shape.seams.addEllipse(QPointF(0, 6), 3.5, 3.5);
    return shape;
}

// A pair of loafers side by side, one a little behind the other.
GarmentShape loafersShape() {
    return together(moved(loafer(), QPointF(-6, -20)), moved(loafer(), QPointF(6, 20)));
}

// A pair of flat sandals from above: a thin toe strap and an ankle strap.
GarmentShape sandalsShape() {
    GarmentShape left;
    left.body = soleOutline();
    QPainterPath toeStrap;
    toeStrap.addRect(QRectF(-30, -28, 60, 5));
    QPainterPath ankleStrap;
    ankleStrap.addRect(QRectF(-30, 16, 60, 5));
    left.shade << left.body.intersected(toeStrap) << left.body.intersected(ankleStrap);
    left.buttons.addEllipse(QPointF(10, 18.5), 1.8, 1.8);
    const GarmentShape right = mapped(QTransform::fromScale(-1, 1), left);
    return together(moved(left, QPointF(-20, -4)), moved(right, QPointF(20, 4)));
}

} // namespace mirava::artwork
