#pragma once

#include "cycle/cycle_snapshot.h"

#include <QDate>
#include <QString>

namespace mirava {

// "Менструация ожидается сегодня", "… завтра" or
// "До следующей менструации N <days>".
QString nextPeriodText(const CycleSnapshot& snapshot);

// The Russian word for "days" that agrees with n ("день", "дня", "дней").
QString daysWord(qint64 n);

// The number followed by its agreeing word: "21 день", "5 дней".
QString daysText(int n);

// The nominative month name and the year: "Июль 2026".
QString monthTitle(QDate date);

// Day, genitive month name and year: "15 июля 2026".
QString shortDate(QDate date);

// Day and genitive month name: "12 июля".
QString dayAndMonth(QDate date);

} // namespace mirava
