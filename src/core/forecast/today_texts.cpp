/*
 * Builds the greeting and the date heading in Russian from the given time, using its own hour and
 * day without converting the time zone.
 */
#include "forecast/today_texts.h"

#include <array>

using namespace Qt::StringLiterals;

namespace mirava {

QString greeting(const QString& name, const QDateTime& now) {
    const int hour = now.time().hour();
    QString text;
    if (hour >= 5 && hour <= 11) {
        text = u"Доброе утро"_s;
    } else if (hour >= 12 && hour <= 17) {
        text = u"Добрый день"_s;
    } else if (hour >= 18 && hour <= 22) {
        text = u"Добрый вечер"_s;
    } else {
        // Hours 23 and 0 to 4, and also an invalid time, whose hour is -1.
        text = u"Доброй ночи"_s;
    }
    return name.isEmpty() ? text : text + u", "_s + name;
}

QString date(const QDateTime& now) {
    static const std::array<QString, 7> weekdays{u"Понедельник"_s, u"Вторник"_s, u"Среда"_s,
                                                 u"Четверг"_s,     u"Пятница"_s, u"Суббота"_s,
                                                 u"Воскресенье"_s};
    static const std::array<QString, 12> months{
        u"января"_s, u"февраля"_s, u"марта"_s,    u"апреля"_s,  u"мая"_s,    u"июня"_s,
        u"июля"_s,   u"августа"_s, u"сентября"_s, u"октября"_s, u"ноября"_s, u"декабря"_s};
    const QDate day = now.date();
    // Qt counts weekdays from Monday = 1 and months from 1, hence the shifts: 2026-03-07 has
    // weekday 6 and month 3, so indexes 5 and 2. An invalid date gives weekday 0, and at() throws.
    return weekdays.at(day.dayOfWeek() - 1) + u", "_s + QString::number(day.day()) + u' ' +
           months.at(day.month() - 1);
}

} // namespace mirava
