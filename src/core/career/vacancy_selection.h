#pragma once

#include "career/career_match.h"
#include "career/career_profile.h"
#include "career/career_vacancy.h"

#include <QList>
#include <QSet>
#include <QString>

namespace mirava {

// The vacancies rated against `profile`, best first.
QList<CareerMatch> ratedMatches(const QList<CareerVacancy>& vacancies,
                                const CareerProfile& profile);

// The vacancies that none of the profile's stop factors excludes, in order.
QList<CareerVacancy> withoutStopFactors(const QList<CareerVacancy>& vacancies,
                                        const CareerProfile& profile);

// A new daily selection from `fetched`: the vacancies whose id is not in
// `excludedIds` (offered before or tracked) and that no stop factor
// excludes, rated against `profile`, the best `limit` of them, best first.
QList<CareerVacancy> pickDailyVacancies(const QList<CareerVacancy>& fetched,
                                        const QSet<QString>& excludedIds,
                                        const CareerProfile& profile, qsizetype limit);

} // namespace mirava
