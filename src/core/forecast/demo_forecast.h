#pragma once

#include "forecast/netvane_daily_horoscope.h"

#include <QDateTime>

namespace mirava {

// The fixed placeholder the Today screen shows before any forecast has
// arrived: always "libra", dated the day of `now`, with the number of the
// day of the month and the lunar guidance of that day.
NetvaneDailyHoroscope demoForecast(const QDateTime& now);

} // namespace mirava
