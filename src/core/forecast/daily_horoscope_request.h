#pragma once

#include "forecast/netvane_daily_horoscope.h"
#include "netvane/netvane_api.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>

namespace mirava {

// The path of the forecast of `sign` on `date` below the API base: the sign
// as one percent-encoded path segment and the date key as query "date", for
// example "/mirava/horoscope/libra?date=2026-03-07". Throws
// std::invalid_argument for the sign ids "." and "..", which no encoding
// keeps inside that path.
QString dailyHoroscopePath(const QString& sign, QDate date);

// Fetches the forecast of `sign` on `date` through `api` (without the
// installation header) and decodes it. Fails with the client's errors, a
// FormatError of the record, or as dailyHoroscopePath does.
QCoro::Task<NetvaneDailyHoroscope> dailyHoroscope(NetvaneApi api, QString sign, QDate date);

} // namespace mirava
