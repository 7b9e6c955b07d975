#include "look/daily_look_day.h"

#include <QTimeZone>

namespace mirava {

QDateTime dateOnly(const QDateTime& date) {
    return QDateTime(date.date(), QTime(0, 0), QTimeZone::utc());
}

QString dailyLookDayText(const QDateTime& date) {
    return dateOnly(date).toString(Qt::ISODateWithMs);
}

} // namespace mirava
