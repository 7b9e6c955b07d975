#include "garment_shape.h"

// Jackets and coats laid flat, open at the neck: notched lapels over the
// lining, long sleeves, flap pockets and buttons.

namespace mirava::artwork {
namespace {

struct Cut {
    qreal length;        // hem below the waist line at 0
    qreal half;          // half the chest width
    qreal lapelWidth;    // how far the lapel's peak reaches past the collar
    qreal breakY;        // where the lapels meet and the front closes
    bool doubleBreasted; // two rows of buttons
    bool belt;           // a tie belt at the waist
};

GarmentShape tailored(const Cut& cut) {
    const qreal half = cut.half;
    const qreal flare = (cut.length - 64) * 0.12;
    QPainterPath left(QPointF(0, -80));
    left.lineTo(-18, -86);
    left.lineTo(-half - 4, -78);
    left.lineTo(-half, -36);
    left.lineTo(-half - 2 - flare, cut.length);
    left.lineTo(0, cut.length + 2);
    left.closeSubpath();
    const QPointF shoulder(-half - 4, -78);
    const QPointF armpit(-half, -36);
    const QPointF cuffOuter(-half - 38, 42);
    const QPointF cuffInner(-half - 18, 48);
    const QPainterPath sleeve = polygon({shoulder, cuffOuter, cuffInner, armpit});

    GarmentShape shape;
    shape.body = withMirror(left.united(sleeve));
    shape.shade << polygon(
        {QPointF(-17, -85), QPointF(0, -88), QPointF(17, -85), QPointF(0, cut.breakY)});
    const qreal peak = 32 + cut.lapelWidth;
    shape.trim = pair(polygon({QPointF(-17, -87), QPointF(-26, -70), QPointF(-20, -66),
                               QPointF(-peak, -56), QPointF(-1, cut.breakY)}));

    const qreal pocketY = cut.length * 0.5 + 6;
    QPainterPath flap;
    flap.addRect(QRectF(-half + 4, pocketY, 26, 7));
    shape.trim += pair(flap);
    shape.seams.addPath(segment(QPointF(-half + 8, -32), QPointF(-half + 26, -34)));
    shape.seams.addPath(segment(QPointF(0, cut.breakY), QPointF(0, cut.length + 2)));
    shape.seams.addPath(alongsideMirror(
        segment(between(shoulder, cuffOuter, 0.9), between(armpit, cuffInner, 0.9))));

    if (cut.belt) {
        QPainterPath band;
        band.addRect(QRectF(-200, -4, 400, 10));
        shape.trim << withMirror(left).intersected(band);
        QPainterPath buckle;
        buckle.addRoundedRect(QRectF(-8, -6, 16, 14), 2, 2);
        QPainterPath opening;
        opening.addRect(QRectF(-5, -3, 10, 8));
        shape.trim << polygon({QPointF(4, 6), QPointF(10, 6), QPointF(14, 40), QPointF(8, 40)});
        shape.shade << buckle.subtracted(opening);
    }
    if (cut.doubleBreasted) {
        for (const qreal y : {cut.breakY + 8, cut.breakY + 44}) {
            shape.buttons.addEllipse(QPointF(-10, y), 2.4, 2.4);
            shape.buttons.addEllipse(QPointF(10, y), 2.4, 2.4);
        }
    } else {
        shape.buttons.addEllipse(QPointF(4, cut.breakY + 14), 2.4, 2.4);
        shape.buttons.addEllipse(QPointF(4, cut.breakY + 34), 2.4, 2.4);
    }
    return shape;
}

} // namespace

// A straight, hip-length jacket.
GarmentShape jacketShape() {
    return tailored({64, 46, 0, -4, false, false});
}

// A jacket that reaches mid-thigh.
GarmentShape longJacketShape() {
    return tailored({96, 46, 0, 0, false, false});
}

// A knee-length coat with wide lapels, two rows of buttons and a tie belt.
GarmentShape coatShape() {
    return tailored({128, 50, 6, -22, true, true});
}

} // namespace mirava::artwork
