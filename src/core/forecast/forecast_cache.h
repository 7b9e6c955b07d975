#pragma once

#include "forecast/netvane_daily_horoscope.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

namespace mirava {

class SettingsStore;

// The settings key of the stored forecast of one day and sign, for example
// "mirava_daily_content_2026-03-07_libra".
QString cacheKey(const QString& dateKey, const QString& sign);

// The stored forecast of that day and sign. Nothing when the entry is absent
// or empty, is not a JSON object whose "forecast" is an object, or holds a
// record that does not decode or fails validation; a damaged entry is left
// as it is.
std::optional<NetvaneDailyHoroscope> readCache(const SettingsStore& store, const QString& dateKey,
                                               const QString& sign);

// Stores `record` as the forecast of `day` and `sign`: a JSON object with
// "updated_at" (`updatedAt` in local time, ISO 8601 with microseconds, no
// zone) and then "forecast". Completes once the entry is on disk and throws
// SettingsWriteError when it can't be. Then removes the entries of days more
// than seven days before `day` (see pruneForecastCache).
QCoro::Task<> writeCache(std::shared_ptr<SettingsStore> store, QDate day, QString sign,
                         NetvaneDailyHoroscope record, QDateTime updatedAt);

} // namespace mirava
