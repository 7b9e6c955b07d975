/*
 * Builds and combines the paths that garment shapes are made of. Mirroring is about x = 0, so a
 * piece's left half is enough: withMirror fuses both halves into one outline, while
 * alongsideMirror and pair keep them apart.
 */
#include "garment_shape.h"

#include <QTransform>

namespace mirava::artwork {

QPainterPath polyline(std::initializer_list<QPointF> points) {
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
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path = polyline(points);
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
    // The halves overlap by a sliver so that the join leaves no seam.
    const QPainterPath widened = left.united(QTransform::fromTranslate(1, 0).map(left));
    // The shifted copy carries an inner edge at x = 0 on to 1, and the reflection reaches -1, so
    // the halves share a strip two units wide.
    return widened.united(mirrored(widened));
}

QPainterPath alongsideMirror(const QPainterPath& left) {
    QPainterPath both = left;
    both.addPath(mirrored(left));
    return both;
}

QList<QPainterPath> pair(const QPainterPath& left) {
    return {left, mirrored(left)};
}

QPointF between(QPointF from, QPointF to, qreal t) {
    return from + (to - from) * t;
}

} // namespace mirava::artwork
