/*
 * Builds the day key; zero padding turns 5 November 2026 into 2026-11-05.
 */
#include "career/daily_vacancy_digest.h"

namespace mirava {

QString careerDayKey(QDate date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

} // namespace mirava
