#pragma once

#include <QDate>
#include <QString>

namespace mirava {

// Age of the Moon in days, 0 ≤ age < 29.530588853, at 12:00 UTC of `date`,
// counted from the new moon of 2000-01-06 18:14 UTC in whole milliseconds.
double lunarAgeFor(QDate date);

// The phase name of a lunar age, by eighths of the synodic month.
QString lunarPhaseForAge(double age);

// The phase name of the Moon on `date`.
QString lunarPhaseFor(QDate date);

// The guidance text of the phase of the Moon on `date`.
QString lunarGuidanceFor(QDate date);

} // namespace mirava
