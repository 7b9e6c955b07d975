/*
 * Strokes the mark as one open path through three points set by fractions of the box, so it scales
 * with it; an 18 wide box gets a pen of 2, one under 13.5 keeps 1.5.
 */
#include "kit/check_mark.h"

#include <QPainter>
#include <QPainterPath>

namespace mirava {

void paintCheckMark(QPainter& painter, const QRectF& box, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, qMax(1.5, box.width() / 9.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(box.left() + box.width() * 0.18, box.top() + box.height() * 0.52);
    path.lineTo(box.left() + box.width() * 0.40, box.top() + box.height() * 0.74);
    path.lineTo(box.left() + box.width() * 0.84, box.top() + box.height() * 0.28);
    painter.drawPath(path);
    painter.restore();
}

} // namespace mirava
