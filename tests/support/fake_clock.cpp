#include "support/fake_clock.h"

namespace mirava {

FakeClock::FakeClock(QDateTime start) : current(std::move(start)) {}

void FakeClock::setNow(QDateTime time) {
    current = std::move(time);
}

void FakeClock::advance(std::chrono::milliseconds step) {
    current = current.addMSecs(step.count());
}

} // namespace mirava
