#pragma once

#include "cycle/cycle_phase.h"

#include <QColor>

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
CycleDayAppearance cycleDayAppearance(CyclePhase phase, bool today);

// The legend colours of the marked phases.
inline constexpr QRgb menstruationColor = 0xFF7A3045;
inline constexpr QRgb fertileColor = 0xFFA7B3A4;
inline constexpr QRgb ovulationColor = 0xFFB8A17B;

} // namespace mirava
