#include "garment_shape.h"

// Shirts, blouses, knits and tops, laid flat with the front up and the
// sleeves angled down and out. Coordinates are for the left half; the right
// half is its mirror.

namespace mirava::artwork {
namespace {

struct Sleeve {
    QPointF shoulder;
    QPointF armpit;
    QPointF cuffOuter;
    QPointF cuffInner;
};

QPainterPath sleevePath(const Sleeve& sleeve) {
    return polygon({sleeve.shoulder, sleeve.cuffOuter, sleeve.cuffInner, sleeve.armpit});
}

// The last `fraction` of the sleeve's length.
QPainterPath cuffBand(const Sleeve& sleeve, qreal fraction) {
    return polygon({between(sleeve.shoulder, sleeve.cuffOuter, 1 - fraction), sleeve.cuffOuter,
                    sleeve.cuffInner, between(sleeve.armpit, sleeve.cuffInner, 1 - fraction)});
}

// The part of `body` below `y`, for hems and ribbed bands.
QPainterPath below(const QPainterPath& body, qreal y) {
    QPainterPath band;
    band.addRect(QRectF(-200, y, 400, 400));
    return body.intersected(band);
}

} // namespace

// A button-down shirt: pointed collar, placket with buttons, long sleeves with
// cuffs and a curved shirt-tail hem.
GarmentShape shirtShape() {
    QPainterPath left(QPointF(0, -76));
    left.lineTo(-15, -80);
    left.lineTo(-44, -70);
    left.lineTo(-42, -30);
    left.lineTo(-44, 58);
    left.cubicTo(QPointF(-40, 78), QPointF(-18, 84), QPointF(0, 84));
    left.closeSubpath();
    const Sleeve sleeve{{-44, -70}, {-42, -30}, {-78, 36}, {-60, 42}};

    GarmentShape shape;
    shape.body = withMirror(left.united(sleevePath(sleeve)));
    shape.shade << polygon({QPointF(-15, -81), QPointF(0, -85), QPointF(15, -81), QPointF(0, -66)});
    QPainterPath band(QPointF(-16, -82));
    band.quadTo(QPointF(0, -93), QPointF(16, -82));
    band.lineTo(14, -79);
    band.quadTo(QPointF(0, -88), QPointF(-14, -79));
    band.closeSubpath();
    shape.trim << band;
    shape.trim +=
        pair(polygon({QPointF(-16, -82), QPointF(-24, -73), QPointF(-13, -52), QPointF(-1, -65)}));
    shape.trim += pair(cuffBand(sleeve, 0.14));
    shape.seams.addPath(alongsideMirror(segment(QPointF(-5, -62), QPointF(-5, 83.5))));
    for (int i = 0; i < 6; ++i) {
        shape.buttons.addEllipse(QPointF(0, -54 + i * 23), 1.8, 1.8);
    }
    return shape;
}

// A relaxed blouse: dropped shoulders, full sleeves gathered into narrow
// cuffs, a round neck with a short buttoned opening and soft folds.
GarmentShape looseBlouseShape() {
    QPainterPath left(QPointF(0, -66));
    left.quadTo(QPointF(-10, -66), QPointF(-17, -79));
    left.lineTo(-52, -68);
    left.lineTo(-54, -16);
    left.lineTo(-57, 60);
    left.quadTo(QPointF(-28, 70), QPointF(0, 70));
    left.closeSubpath();
    QPainterPath sleeve(QPointF(-52, -68));
    sleeve.quadTo(QPointF(-100, -8), QPointF(-88, 30));
    sleeve.lineTo(-90, 44);
    sleeve.lineTo(-73, 49);
    sleeve.lineTo(-71, 36);
    sleeve.quadTo(QPointF(-66, 4), QPointF(-54, -16));
    sleeve.closeSubpath();

    GarmentShape shape;
    shape.body = withMirror(left.united(sleeve));
    QPainterPath neck(QPointF(-17, -79));
    neck.quadTo(QPointF(0, -86), QPointF(17, -79));
    neck.quadTo(QPointF(10, -66), QPointF(0, -66));
    neck.quadTo(QPointF(-10, -66), QPointF(-17, -79));
    shape.shade << neck;
    shape.trim =
        pair(polygon({QPointF(-88, 30), QPointF(-90, 44), QPointF(-73, 49), QPointF(-71, 36)}));
    shape.seams.addPath(segment(QPointF(0, -66), QPointF(0, -40)));
    QPainterPath folds(QPointF(-30, -52));
    folds.quadTo(QPointF(-38, 0), QPointF(-34, 62));
    folds.moveTo(-80, 0);
    folds.quadTo(QPointF(-76, 16), QPointF(-80, 28));
    folds.moveTo(-70, -20);
    folds.quadTo(QPointF(-70, 8), QPointF(-76, 30));
    shape.seams.addPath(alongsideMirror(folds));
    shape.buttons.addEllipse(QPointF(0, -58), 1.8, 1.8);
    shape.buttons.addEllipse(QPointF(0, -47), 1.8, 1.8);
    return shape;
}

// A fine knit with a tall ribbed roll neck, slim long sleeves and ribbed
// cuffs and hem.
GarmentShape turtleneckShape() {
    QPainterPath left(QPointF(0, -72));
    left.lineTo(-17, -74);
    left.lineTo(-40, -64);
    left.lineTo(-37, -28);
    left.lineTo(-38, 62);
    left.quadTo(QPointF(-20, 66), QPointF(0, 66));
    left.closeSubpath();
    const Sleeve sleeve{{-40, -64}, {-37, -28}, {-66, 62}, {-51, 66}};

    GarmentShape shape;
    shape.body = withMirror(left.united(sleevePath(sleeve)));
    QPainterPath neck;
    neck.addRoundedRect(QRectF(-18, -96, 36, 26), 5, 5);
    shape.trim << neck << below(withMirror(left), 54);
    shape.trim += pair(cuffBand(sleeve, 0.11));
    for (int i = 0; i < 6; ++i) {
        const qreal x = -12.5 + i * 5;
        shape.seams.addPath(segment(QPointF(x, -93), QPointF(x, -73)));
    }
    for (int i = 0; i < 7; ++i) {
        const qreal x = -30 + i * 10;
        shape.seams.addPath(segment(QPointF(x, 57), QPointF(x, 64)));
    }
    return shape;
}

// A satin camisole on thin straps with a draped cowl neckline.
GarmentShape drapedTopShape() {
    QPainterPath left(QPointF(0, -22));
    left.cubicTo(QPointF(-8, -22), QPointF(-20, -30), QPointF(-26, -54));
    left.lineTo(-38, -44);
    left.quadTo(QPointF(-36, -20), QPointF(-33, 0));
    left.lineTo(-42, 60);
    left.quadTo(QPointF(-20, 70), QPointF(0, 70));
    left.closeSubpath();

    GarmentShape shape;
    shape.body = withMirror(left);
    shape.trim =
        pair(polygon({QPointF(-27, -53), QPointF(-24, -53), QPointF(-20, -96), QPointF(-23, -96)}));
    // Each fold of the cowl: a thin crescent of shade under a fine line.
    for (int i = 0; i < 3; ++i) {
        const QPointF from(-28 + 3 * i, -44 + 4 * i);
        const QPointF to(28 - 3 * i, -44 + 4 * i);
        const qreal depth = 16 + 14 * i;
        QPainterPath crescent(from);
        crescent.quadTo(QPointF(0, depth), to);
        crescent.quadTo(QPointF(0, depth + 7), from);
        shape.shade << crescent;
        QPainterPath fold(from);
        fold.quadTo(QPointF(0, depth), to);
        shape.seams.addPath(fold);
    }
    return shape;
}

// A sleeveless shell with a round neck and bound armholes.
GarmentShape sleevelessTopShape() {
    QPainterPath left(QPointF(0, -54));
    left.quadTo(QPointF(-12, -54), QPointF(-18, -70));
    left.lineTo(-30, -68);
    left.quadTo(QPointF(-30, -40), QPointF(-42, -28));
    left.lineTo(-44, 56);
    left.quadTo(QPointF(-22, 64), QPointF(0, 64));
    left.closeSubpath();

    GarmentShape shape;
    shape.body = withMirror(left);
    QPainterPath armhole(QPointF(-29, -66));
    armhole.quadTo(QPointF(-29, -38), QPointF(-40, -28));
    QPainterPath neckline(QPointF(-16, -68));
    neckline.quadTo(QPointF(-10, -57), QPointF(0, -57));
    shape.seams.addPath(alongsideMirror(armhole));
    shape.seams.addPath(alongsideMirror(neckline));
    shape.seams.addPath(segment(QPointF(-42, 46), QPointF(42, 46)));
    return shape;
}

} // namespace mirava::artwork
