#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QtGlobal>

namespace mirava::artwork {

// A small deterministic generator (same numbers on every machine and
// compiler), for scattered stars and the like.
class Sequence {
public:
    explicit Sequence(quint32 seed) : m_state(seed * 2654435761u + 0x9E3779B9u) {}
    // A value in [0, 1).
    qreal next();
    qreal between(qreal low, qreal high) { return low + (high - low) * next(); }

private:
    quint32 m_state;
};

// A round-capped pen of the given width.
QPen linePen(const QColor& color, qreal width);

// A star with `points` tips between the radii `outer` and `inner`, the first
// tip pointing up.
QPainterPath starPath(QPointF centre, qreal outer, qreal inner, int points);
// A diamond (rhombus) of the given half sizes.
QPainterPath diamondPath(QPointF centre, qreal halfWidth, qreal halfHeight);
// A crescent: the disc at `centre` minus the same disc moved by `bite`.
QPainterPath crescentPath(QPointF centre, qreal radius, QPointF bite);
// A flower of `petals` round petals around `centre`.
QPainterPath flowerPath(QPointF centre, qreal radius, int petals);
// The lemniscate (infinity sign) of half width `halfWidth`.
QPainterPath lemniscatePath(QPointF centre, qreal halfWidth);

// Tiny glinting dots scattered over `area` (only where `clip` contains them
// when a clip is given).
void scatterStars(QPainter& painter, const QRectF& area, int count, Sequence& sequence,
                  const QColor& color, qreal maxRadius, const QPainterPath& clip = {});
// A horizontal hairline from `from` to `to` that ends in small dots and has a
// diamond in the middle.
void ornamentRule(QPainter& painter, QPointF from, QPointF to, const QColor& color);
// A double frame with diamond corner pieces.
void ornamentFrame(QPainter& painter, const QRectF& outer, const QColor& color);
// Draws `text` centred on `centre` (horizontally and on the font's cap height).
void drawCentredText(QPainter& painter, QPointF centre, const QString& text, const QFont& font,
                     const QColor& color);

} // namespace mirava::artwork
