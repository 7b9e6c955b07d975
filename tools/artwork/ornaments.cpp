/*
 * Drawing vocabulary shared by the pictures: functions that build shapes and functions that paint
 * with them. The shape builders return a path and touch no painter. The painting functions save
 * the painter on entry and restore it on exit, so the caller's pen, brush and font survive. All
 * sizes are in the painter's current units, so they scale with the picture. Sequence supplies
 * repeatable numbers for the scattered stars.
 */
#include "ornaments.h"

#include "palette.h"

#include <QFontMetricsF>
#include <QtMath>

namespace mirava::artwork {

// A linear congruential generator that relies on unsigned 32-bit wrap-around. The low 8 bits, the
// least random ones in such a generator, are dropped. The other 24 are divided by 2^24, so the
// largest result is 16777215 / 16777216, just below 1. Other constants would move the stars in
// every picture.
qreal Sequence::next() {
    m_state = m_state * 1664525u + 1013904223u;
    return qreal(m_state >> 8) / qreal(1u << 24);
}

QPen linePen(const QColor& color, qreal width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Walks 2 * points corners, alternating between the two radii. Starting at -90 degrees puts the
// first tip on top because y grows downwards. With 4 points the corners are 45 degrees apart.
QPainterPath starPath(QPointF centre, qreal outer, qreal inner, int points) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal angle = -M_PI / 2 + M_PI * i / points;
        const qreal radius = i % 2 == 0 ? outer : inner;
        const QPointF point = centre + QPointF(qCos(angle), qSin(angle)) * radius;
        if (i == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    path.closeSubpath();
    return path;
}

QPainterPath diamondPath(QPointF centre, qreal halfWidth, qreal halfHeight) {
    QPainterPath path;
    path.moveTo(centre + QPointF(0, -halfHeight));
    path.lineTo(centre + QPointF(halfWidth, 0));
    path.lineTo(centre + QPointF(0, halfHeight));
    path.lineTo(centre + QPointF(-halfWidth, 0));
    path.closeSubpath();
    return path;
}

// The shape remains on the side away from `bite`: a bite to the right leaves a crescent on the
// left. A zero bite leaves nothing, and one of two radii or more leaves the whole disc.
QPainterPath crescentPath(QPointF centre, qreal radius, QPointF bite) {
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    QPainterPath shadow;
    shadow.addEllipse(centre + bite, radius, radius);
    return disc.subtracted(shadow);
}

QPainterPath flowerPath(QPointF centre, qreal radius, int petals) {
    QPainterPath path;
    // Petal centres sit at radius - petalRadius, so the petals reach exactly to `radius`: for 10
    // the petals have radius 4.2 and centres 5.8 out. The very middle is not covered by a petal.
    const qreal petalRadius = radius * 0.42;
    for (int i = 0; i < petals; ++i) {
        const qreal angle = -M_PI / 2 + 2 * M_PI * i / petals;
        const QPointF at = centre + QPointF(qCos(angle), qSin(angle)) * (radius - petalRadius);
        QPainterPath petal;
        petal.addEllipse(at, petalRadius, petalRadius);
        // Uniting the petals gives one outline, so a pen draws no lines where they overlap.
        path = path.united(petal);
    }
    return path;
}

QPainterPath lemniscatePath(QPointF centre, qreal halfWidth) {
    QPainterPath path;
    constexpr int steps = 96;
    // The last step returns to the starting angle and so closes the curve without closeSubpath. It
    // starts at the right end (t = 0) and passes through the centre at a quarter and at three
    // quarters of the way.
    for (int i = 0; i <= steps; ++i) {
        const qreal t = 2 * M_PI * i / steps;
        const qreal denominator = 1 + qSin(t) * qSin(t);
        const QPointF point = centre + QPointF(halfWidth * qCos(t) / denominator,
                                               halfWidth * qSin(t) * qCos(t) / denominator);
        if (i == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    return path;
}

// `count` is the number of attempts, not of stars drawn, since those whose centre falls outside
// the clip are skipped. An empty clip means no clipping.
void scatterStars(QPainter& painter, const QRectF& area, int count, Sequence& sequence,
                  const QColor& color, qreal maxRadius, const QPainterPath& clip) {
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(sequence.between(area.left(), area.right()),
                         sequence.between(area.top(), area.bottom()));
        const qreal radius = sequence.between(0.3, 1.0) * maxRadius;
        const qreal opacity = sequence.between(0.25, 0.9);
        // Tested after all four numbers for this star are drawn, so a skipped star uses up as many
        // as a painted one and a changed clip leaves the remaining stars where they were. Just the
        // centre is tested; a star near the border may reach past it.
        if (!clip.isEmpty() && !clip.contains(at)) {
            continue;
        }
        painter.setBrush(withAlpha(color, opacity));
        // The radius is spread evenly over 0.3 to 1.0 of the maximum, so about two in seven exceed
        // 0.8 and become four-pointed stars; the rest are dots.
        if (radius > maxRadius * 0.8) {
            painter.drawPath(starPath(at, radius * 2.2, radius * 0.45, 4));
        } else {
            painter.drawEllipse(at, radius, radius);
        }
    }
    painter.restore();
}

void ornamentRule(QPainter& painter, QPointF from, QPointF to, const QColor& color) {
    painter.save();
    const QPointF middle = (from + to) / 2;
    painter.setPen(linePen(color, 0.8));
    // Each line stops 9 units from the middle, leaving 4.5 clear beside the diamond. The offset is
    // horizontal, so `from` has to be on the left and the ends more than 18 apart; a rule of 52
    // gets two lines of 17.
    painter.drawLine(from, middle - QPointF(9, 0));
    painter.drawLine(middle + QPointF(9, 0), to);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(from, 1.6, 1.6);
    painter.drawEllipse(to, 1.6, 1.6);
    painter.drawPath(diamondPath(middle, 4.5, 4.5));
    painter.restore();
}

void ornamentFrame(QPainter& painter, const QRectF& outer, const QColor& color) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(linePen(color, 1.3));
    painter.drawRoundedRect(outer, 10, 10);
    const QRectF inner = outer.adjusted(7, 7, -7, -7);
    painter.setPen(linePen(withAlpha(color, 0.7), 0.6));
    painter.drawRoundedRect(inner, 6, 6);
    const QPointF corners[] = {inner.topLeft(), inner.topRight(), inner.bottomLeft(),
                               inner.bottomRight()};
    for (const QPointF corner : corners) {
        // The signs turn the offset towards the frame's centre, so one loop serves all four
        // corners.
        const QPointF inward((corner.x() < inner.center().x() ? 1 : -1) * 14,
                             (corner.y() < inner.center().y() ? 1 : -1) * 14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(diamondPath(corner + inward, 3.6, 3.6));
        painter.setPen(linePen(withAlpha(color, 0.7), 0.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(corner + inward, 7.5, 7.5);
    }
    painter.restore();
}

void drawCentredText(QPainter& painter, QPointF centre, const QString& text, const QFont& font,
                     const QColor& color) {
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetricsF metrics(font);
    // Letter spacing is also added after the last letter; taking it off keeps spaced text from
    // sitting half a space too far left.
    const qreal width = metrics.horizontalAdvance(text) - font.letterSpacing();
    // drawText takes the left end of the baseline, so the text starts half its width to the left
    // and half a capital's height below the centre.
    painter.drawText(QPointF(centre.x() - width / 2, centre.y() + metrics.capHeight() / 2), text);
    painter.restore();
}

} // namespace mirava::artwork
