#include "cycle/cycle_settings.h"

#include <algorithm>

namespace mirava {

CycleSettings::CycleSettings(QDate start, int cycleLength, int periodLength)
    : m_start(start), m_cycleLength(std::clamp(cycleLength, minCycleLength, maxCycleLength)),
      m_periodLength(std::clamp(periodLength, minPeriodLength, maxPeriodLength)) {}

} // namespace mirava
