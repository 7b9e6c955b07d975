#pragma once

#include "forecast/netvane_daily_horoscope.h"

#include <QDate>
#include <QList>
#include <QString>

namespace mirava {

// The seed of every daily choice for one sign: the date key, ":" and the
// sign id, for example "2026-03-07:libra".
QString dailySeed(const QString& sign, QDate date);

// The index that the stable hash of seed + ":" + salt picks among `count`
// entries.
qsizetype pickIndex(const QString& seed, const QString& salt, qsizetype count);

template <typename T>
const T& pick(const QList<T>& entries, const QString& seed, const QString& salt) {
    return entries.at(pickIndex(seed, salt, entries.size()));
}

// A complete forecast composed on the device from fixed texts, the same for
// the same sign and day on every device. An id missing from the sign table
// takes the name and symbol of "libra" and is kept as given in "sign".
NetvaneDailyHoroscope buildEditorialForecast(const QString& sign, QDate date);

// One of the twelve affirmations, chosen by the day and the sign.
QString dailyAffirmationFor(const QString& sign, QDate date);

} // namespace mirava
