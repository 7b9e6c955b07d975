#pragma once

#include "cycle/cycle_phase.h"

namespace mirava {

// The cycle estimate for one day.
struct CycleSnapshot {
    int cycleDay = 1; // 1 to the cycle length
    CyclePhase phase = CyclePhase::menstruation;
    int daysUntilPeriod = 0; // to the next expected first day of menstruation

    friend bool operator==(const CycleSnapshot&, const CycleSnapshot&) = default;
};

} // namespace mirava
