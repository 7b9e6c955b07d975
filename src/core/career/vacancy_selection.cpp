/*
 * Turns fetched vacancies into a short rated list. The daily pick chains the other two functions:
 * stop factors first, then excluded ids, then rating and the cut to the limit. Filtering comes
 * before the cut, so a dropped vacancy does not use up a place.
 */
#include "career/vacancy_selection.h"

namespace mirava {

QList<CareerMatch> ratedMatches(const QList<CareerVacancy>& vacancies,
                                const CareerProfile& profile) {
    QList<CareerMatch> matches;
    matches.reserve(vacancies.size());
    for (const CareerVacancy& vacancy : vacancies)
        matches.append(CareerMatch::evaluate(vacancy, profile));
    sortByScore(matches);
    return matches;
}

QList<CareerVacancy> withoutStopFactors(const QList<CareerVacancy>& vacancies,
                                        const CareerProfile& profile) {
    const QStringList excludedTerms = profile.excludedTerms();
    QList<CareerVacancy> kept;
    for (const CareerVacancy& vacancy : vacancies) {
        if (!isExcludedByStopFactors(vacancy, excludedTerms))
            kept.append(vacancy);
    }
    return kept;
}

QList<CareerVacancy> pickDailyVacancies(const QList<CareerVacancy>& fetched,
                                        const QSet<QString>& excludedIds,
                                        const CareerProfile& profile, qsizetype limit) {
    QList<CareerVacancy> fresh;
    for (const CareerVacancy& vacancy : withoutStopFactors(fetched, profile)) {
        if (!excludedIds.contains(vacancy.id))
            fresh.append(vacancy);
    }
    QList<CareerVacancy> best;
    for (const CareerMatch& match : ratedMatches(fresh, profile)) {
        // Tested before appending: a limit of 0 gives an empty list, and a limit of 3 with five
        // fresh vacancies stops at the fourth match.
        if (best.size() == limit)
            break;
        best.append(match.vacancy);
    }
    return best;
}

} // namespace mirava
