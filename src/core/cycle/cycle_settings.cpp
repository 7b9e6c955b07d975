#include "cycle/cycle_settings.h"

#include <algorithm>

namespace mirava {

CycleSettings::CycleSettings(QDate start, int cycleLength, int periodLength)
    : m_start(start), m_cycleLength(std::clamp(cycleLength, minCycleLength, maxCycleLength)),
      m_periodLength(std::clamp(periodLength, minPeriodLength, maxPeriodLength)) {}

int CycleSettings::ovulationDay() const {
    return std::clamp(m_cycleLength - 14, m_periodLength + 2, m_cycleLength - 7);
}

int CycleSettings::fertileStart() const {
    const int ovulation = ovulationDay();
    return std::clamp(ovulation - 5, m_periodLength + 1, ovulation);
}

CycleSnapshot CycleSettings::snapshot(QDate date) const {
    const qint64 length = m_cycleLength;
    const qint64 days = m_start.daysTo(date);
    const qint64 remainder = ((days % length) + length) % length;
    const int cycleDay = int(remainder) + 1;

    CyclePhase phase = CyclePhase::luteal;
    if (cycleDay <= m_periodLength)
        phase = CyclePhase::menstruation;
    else if (cycleDay < fertileStart())
        phase = CyclePhase::follicular;
    else if (cycleDay < ovulationDay())
        phase = CyclePhase::fertile;
    else if (cycleDay == ovulationDay())
        phase = CyclePhase::ovulation;

    // The next expected first day is the start of the cycle reached so far:
    // a later first day of a cycle counts as reached (its period is expected
    // today), while on the entered start day the next one is a whole cycle
    // away. Before the start the next first day is the nearest one ahead, so
    // the count agrees with the cycle day shown for that date.
    qint64 daysUntilPeriod = length;
    if (days > 0)
        daysUntilPeriod = (length - days % length) % length;
    else if (days < 0)
        daysUntilPeriod = (-days) % length;
    return CycleSnapshot{cycleDay, phase, int(daysUntilPeriod)};
}

} // namespace mirava
