#include "look/daily_look_day.h"

namespace mirava {

QDateTime dateOnly(const QDateTime& date) {
    // Qt::UTC (not a UTC time zone object) so that the ISO text ends in "Z".
    return QDateTime(date.date(), QTime(0, 0), Qt::UTC);
}

QString dailyLookDayText(const QDateTime& date) {
    return dateOnly(date).toString(Qt::ISODateWithMs);
}

} // namespace mirava
