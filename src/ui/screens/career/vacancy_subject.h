#pragma once

#include <QString>

namespace mirava {

struct CareerVacancy;

// Which vacancy a control acts on, for the names screen readers hear: the
// title and the employer, "Project Manager, Яндекс". Controls repeated on each
// vacancy of a list append it ("Подготовить отклик: Project Manager, Яндекс")
// so that no two of them sound alike.
QString vacancySubject(const CareerVacancy& vacancy);

// `action` followed by the vacancy: "<action>: <title>, <employer>".
QString actionOnVacancy(const QString& action, const CareerVacancy& vacancy);

} // namespace mirava
