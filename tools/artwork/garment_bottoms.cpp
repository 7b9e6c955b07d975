#include "garment_shape.h"

// Trousers, skirts and dresses laid flat, waist up.

namespace mirava::artwork {
namespace {

struct TrouserCut {
    qreal waistTop;
    qreal bandHeight;
    qreal rise;     // waistband to crotch
    qreal hipHalf;  // half the width at the hips
    qreal hemOuter; // x of the left leg's outer hem corner
    qreal hemInner; // x of the left leg's inner hem corner
    qreal hemY;
    bool pleats;
    int folds; // soft folds along each leg (0: a pressed crease)
};

GarmentShape trousers(const TrouserCut& cut) {
    const qreal waist = cut.waistTop + cut.bandHeight;
    const qreal crotch = waist + cut.rise;
    QPainterPath left(QPointF(0, waist - 1));
    left.lineTo(-cut.hipHalf, waist - 1);
    left.quadTo(QPointF(-cut.hipHalf - 4, waist + 20), QPointF(-cut.hipHalf - 3, waist + 34));
    left.lineTo(cut.hemOuter, cut.hemY);
    if (cut.folds > 0) {
        left.quadTo(QPointF((cut.hemOuter + cut.hemInner) / 2, cut.hemY + 8),
                    QPointF(cut.hemInner, cut.hemY));
    } else {
        left.lineTo(cut.hemInner, cut.hemY);
    }
    left.lineTo(-2, crotch);
    left.lineTo(0, crotch - 4);
    left.closeSubpath();

    GarmentShape shape;
    shape.body = withMirror(left);
    QPainterPath band;
    band.addRect(QRectF(-cut.hipHalf, cut.waistTop, 2 * cut.hipHalf, cut.bandHeight));
    shape.trim << band;
    QPainterPath loop;
    loop.addRect(QRectF(-cut.hipHalf + 8, cut.waistTop - 1, 3.5, cut.bandHeight + 4));
    loop.addRect(QRectF(-cut.hipHalf / 2 - 1, cut.waistTop - 1, 3.5, cut.bandHeight + 4));
    shape.seams.addPath(alongsideMirror(loop));
    const int bandButtons = cut.bandHeight > 12 ? 2 : 1;
    for (int i = 0; i < bandButtons; ++i) {
        shape.buttons.addEllipse(
            QPointF(4, cut.waistTop + cut.bandHeight * (i + 1) / (bandButtons + 1)), 2, 2);
    }

    QPainterPath fly(QPointF(5, waist));
    fly.lineTo(5, waist + 26);
    fly.quadTo(QPointF(5, waist + 34), QPointF(0, waist + 36));
    shape.seams.addPath(fly);
    shape.seams.addPath(alongsideMirror(
        segment(QPointF(-cut.hipHalf + 9, waist), QPointF(-cut.hipHalf - 2, waist + 24))));
    const qreal legTop = -cut.hipHalf / 2 - 2;
    const qreal legHem = (cut.hemOuter + cut.hemInner) / 2;
    if (cut.folds == 0) {
        shape.seams.addPath(
            alongsideMirror(segment(QPointF(legTop, waist + 4), QPointF(legHem, cut.hemY - 1))));
    }
    for (int i = 0; i < cut.folds; ++i) {
        const qreal t = (i + 1.0) / (cut.folds + 1);
        QPainterPath fold(QPointF(-cut.hipHalf * (0.25 + 0.5 * t), waist + 30));
        fold.quadTo(QPointF(cut.hemInner + (cut.hemOuter - cut.hemInner) * t * 0.9, cut.hemY - 50),
                    QPointF(cut.hemInner + (cut.hemOuter - cut.hemInner) * t, cut.hemY + 2));
        shape.seams.addPath(alongsideMirror(fold));
    }
    if (cut.pleats) {
        shape.seams.addPath(
            alongsideMirror(segment(QPointF(-14, waist), QPointF(-15, waist + 24))));
        shape.seams.addPath(
            alongsideMirror(segment(QPointF(-22, waist), QPointF(-23, waist + 16))));
    }
    return shape;
}

} // namespace

// Straight-leg trousers with a pressed crease.
GarmentShape trousersShape() {
    return trousers({-86, 10, 50, 36, -36, -7, 96, false, 0});
}

// Straight trousers cut high at the waist, with a deep band and front pleats.
GarmentShape highWaistTrousersShape() {
    return trousers({-106, 18, 58, 34, -36, -6, 96, true, 0});
}

// Palazzo trousers: legs falling wide from the hip to a soft hem.
GarmentShape wideTrousersShape() {
    return trousers({-86, 10, 54, 38, -74, -8, 100, true, 3});
}

// A midi dress: a fitted bodice with soft cap sleeves, a seamed waist and an
// A-line skirt falling well below the knee.
GarmentShape midiDressShape() {
    QPainterPath left(QPointF(0, -70));
    left.quadTo(QPointF(-8, -72), QPointF(-16, -94));
    left.lineTo(-32, -90);
    left.lineTo(-33, -66);
    left.quadTo(QPointF(-28, -40), QPointF(-24, -16));
    left.cubicTo(QPointF(-40, 20), QPointF(-56, 80), QPointF(-62, 120));
    left.quadTo(QPointF(-30, 128), QPointF(0, 128));
    left.closeSubpath();
    QPainterPath capSleeve(QPointF(-30, -93));
    capSleeve.cubicTo(QPointF(-44, -94), QPointF(-51, -80), QPointF(-48, -66));
    capSleeve.lineTo(-34, -62);
    capSleeve.closeSubpath();

    GarmentShape shape;
    shape.body = withMirror(left);
    shape.trim = pair(capSleeve);
    shape.seams.addPath(segment(QPointF(-24, -16), QPointF(24, -16)));
    shape.seams.addPath(alongsideMirror(segment(QPointF(-13, -17), QPointF(-14, -46))));
    for (int i = -2; i <= 2; ++i) {
        QPainterPath fold(QPointF(i * 9, -12));
        fold.quadTo(QPointF(i * 16, 50), QPointF(i * 25, 124));
        shape.seams.addPath(fold);
    }
    return shape;
}

// A full midi skirt whose hem falls from high on one side to low on the
// other.
GarmentShape asymmetricSkirtShape() {
    QPainterPath body(QPointF(-28, -70));
    body.cubicTo(QPointF(-44, -30), QPointF(-66, 10), QPointF(-74, 46));
    body.cubicTo(QPointF(-44, 58), QPointF(-10, 70), QPointF(20, 88));
    body.quadTo(QPointF(52, 106), QPointF(80, 112));
    body.cubicTo(QPointF(70, 60), QPointF(46, -20), QPointF(28, -70));
    body.closeSubpath();

    GarmentShape shape;
    shape.body = body;
    QPainterPath band;
    band.addRect(QRectF(-29, -80, 58, 11));
    shape.trim << band;
    const QPointF hem[] = {{-60, 50}, {-24, 64}, {12, 84}, {44, 102}, {68, 110}};
    for (int i = 0; i < 5; ++i) {
        const QPointF top(-20 + i * 10, -66);
        QPainterPath fold(top);
        fold.quadTo(between(top, hem[i], 0.5) + QPointF(-6, 0), hem[i]);
        shape.seams.addPath(fold);
    }
    return shape;
}

} // namespace mirava::artwork
