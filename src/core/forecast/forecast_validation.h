#pragma once

#include "forecast/netvane_daily_horoscope.h"

#include <QString>
#include <stdexcept>

namespace mirava {

// A forecast that is for another day or sign, or lacks a checked text or a
// figure in its range. Its message is the code
// "stale_or_incomplete_daily_content".
class DailyContentValidationError : public std::runtime_error {
public:
    DailyContentValidationError();

    QString code() const;
};

// Accepts a forecast only when it is for exactly `dateKey` and `sign`, every
// checked text is non-empty after trimming, "number" is 1 to 9 and "energy"
// 1 to 100; "symbol", "lunar_phase" and "disclaimer" are not checked.
// Throws DailyContentValidationError otherwise.
void validate(const NetvaneDailyHoroscope& record, const QString& dateKey, const QString& sign);

// Whether `validate` accepts the record.
bool isValidDailyContent(const NetvaneDailyHoroscope& record, const QString& dateKey,
                         const QString& sign);

} // namespace mirava
