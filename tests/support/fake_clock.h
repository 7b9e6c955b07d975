#pragma once

#include "platform/clock.h"

#include <chrono>

namespace mirava {

// A clock that stands still until the test moves it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start);

    QDateTime now() const override { return m_current; }
    void setNow(QDateTime time);
    void advance(std::chrono::milliseconds step);

private:
    QDateTime m_current;
};

} // namespace mirava
