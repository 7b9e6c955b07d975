#pragma once

#include "career/career_vacancy.h"

#include <QDate>
#include <QList>
#include <QString>

namespace mirava {

// The vacancies selected for one day.
struct DailyVacancyDigest {
    QString date; // the day key, see careerDayKey
    QList<CareerVacancy> vacancies;

    bool operator==(const DailyVacancyDigest&) const = default;
};

// The day key of a calendar date: the year unpadded, then two-digit month
// and day, separated by "-" (2026-03-07).
QString careerDayKey(QDate date);

} // namespace mirava
