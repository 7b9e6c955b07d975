/*
 * Joins year, month and day at fixed widths, independent of the locale: 7 March 2026 gives
 * "2026-03-07".
 */
#include "forecast/date_key.h"

namespace mirava {

QString dateKey(QDate date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

} // namespace mirava
