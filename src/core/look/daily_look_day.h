#pragma once

#include <QDateTime>
#include <QString>

namespace mirava {

// The UTC midnight of the calendar date of the local `date`.
QDateTime dateOnly(const QDateTime& date);

// The day text of the daily look: the ISO-8601 text of `dateOnly(date)`
// with milliseconds and "Z", e.g. "2026-07-15T00:00:00.000Z".
QString dailyLookDayText(const QDateTime& date);

} // namespace mirava
