#pragma once

#include "cycle/cycle_snapshot.h"

#include <QDate>

namespace mirava {

// The three values the user enters once: the first day of her last
// menstruation and her usual cycle and period lengths. An immutable value.
// Lengths are kept inside the ranges the setup sheet offers, which the cycle
// arithmetic relies on (no zero cycle, clamping bounds that never cross).
class CycleSettings {
public:
    static constexpr int minCycleLength = 21;
    static constexpr int maxCycleLength = 45;
    static constexpr int defaultCycleLength = 28;
    static constexpr int minPeriodLength = 2;
    static constexpr int maxPeriodLength = 10;
    static constexpr int defaultPeriodLength = 5;

    // Lengths outside the offered ranges are clamped into them.
    CycleSettings(QDate start, int cycleLength = defaultCycleLength,
                  int periodLength = defaultPeriodLength);

    QDate start() const { return m_start; }
    int cycleLength() const { return m_cycleLength; }
    int periodLength() const { return m_periodLength; }

    // The estimate for the calendar day `date`. Days are counted between
    // calendar dates, so a day on which the clocks change shifts nothing.
    // Days before the start are placed by the same modular arithmetic.
    CycleSnapshot snapshot(QDate date) const;
    CyclePhase phaseOn(QDate date) const { return snapshot(date).phase; }

    // The ovulation day and the first fertile day of every cycle (1-based).
    int ovulationDay() const;
    int fertileStart() const;

    friend bool operator==(const CycleSettings&, const CycleSettings&) = default;

private:
    QDate m_start;
    int m_cycleLength;
    int m_periodLength;
};

} // namespace mirava
