#pragma once

#include <QDateTime>
#include <QString>

namespace mirava {

// The greeting of the hour of `now`: "Доброе утро" 5–11, "Добрый день"
// 12–17, "Добрый вечер" 18–22, "Доброй ночи" otherwise; followed by ", " and
// `name` when a name is given.
QString greeting(const QString& name, const QDateTime& now);

// The day of `now` as the Today screen heads it, for example "Суббота, 7 марта".
QString date(const QDateTime& now);

} // namespace mirava
