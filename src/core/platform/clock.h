#pragma once

#include <QDateTime>

namespace mirava {

// The one source of "now": every rule that depends on the current time or the
// current day asks an injected clock, so tests can pin it.
class Clock {
public:
    virtual ~Clock() = default;
    // Current local date and time.
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace mirava
