/*
 * Holds one moment that only setNow() and advance() change; a negative step goes back.
 */
#include "support/fake_clock.h"

namespace mirava {

FakeClock::FakeClock(QDateTime start) : m_current(std::move(start)) {}

void FakeClock::setNow(QDateTime time) {
    m_current = std::move(time);
}

void FakeClock::advance(std::chrono::milliseconds step) {
    m_current = m_current.addMSecs(step.count());
}

} // namespace mirava
