#pragma once

#include "cycle/cycle_phase.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace mirava {

// How a calendar day is drawn: a filled circle with a ring and its number.
struct CycleDayAppearance {
    QColor fill;
    QColor ring; // transparent when the day has none
    qreal ringWidth = 1;
    QColor number;
    bool bold = false; // today's number; other days use medium weight
};

// The colours of a phase; today's ring is dark and wider whatever the phase.
// The legend draws its dots with the same appearance (not today's).
CycleDayAppearance cycleDayAppearance(CyclePhase phase, bool today);

// Paints the day's circle, fill and ring, inside `bounds` (the ring's outer
// edge on the bounds).
void paintCycleDayCircle(QPainter& painter, const CycleDayAppearance& look, const QRectF& bounds);

// The colour families of the marked phases.
inline constexpr QRgb menstruationColor = 0xFF7A3045;
inline constexpr QRgb fertileColor = 0xFFA7B3A4;
// The fertile days' ring: the sage of their fill, dark enough to stand out
// from a plain day on the white card (3.5 : 1).
inline constexpr QRgb fertileRingColor = 0xFF7D8F79;
inline constexpr QRgb ovulationColor = 0xFFB8A17B;

} // namespace mirava
