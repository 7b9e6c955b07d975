/*
 * Builds spoken names for controls: vacancySubject() leaves out the comma along with an empty
 * employer, and actionOnVacancy() puts the action and a colon before that result.
 */
#include "screens/career/vacancy_subject.h"

#include "career/career_vacancy.h"

using namespace Qt::StringLiterals;

namespace mirava {

QString vacancySubject(const CareerVacancy& vacancy) {
    return vacancy.employer.isEmpty() ? vacancy.title : vacancy.title + u", "_s + vacancy.employer;
}

QString actionOnVacancy(const QString& action, const CareerVacancy& vacancy) {
    return action + u": "_s + vacancySubject(vacancy);
}

} // namespace mirava
