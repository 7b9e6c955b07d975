#pragma once

#include "career/career_profile.h"
#include "career/career_vacancy.h"

#include <QList>
#include <QStringList>

namespace mirava {

// How well a vacancy fits a profile: a score from 0 to 100 made of title
// (up to 45), skills (up to 40) and salary (0, 5 or 15) points, and one
// reason for each part in that order.
struct CareerMatch {
    CareerVacancy vacancy;
    int score = 0;
    QStringList reasons; // title reason, skills reason, salary reason

    static CareerMatch evaluate(const CareerVacancy& vacancy, const CareerProfile& profile);

    bool operator==(const CareerMatch&) const = default;
};

// Whether one of `excludedTerms` (CareerProfile::excludedTerms) occurs in the
// vacancy's searchable text. No terms exclude nothing.
bool isExcludedByStopFactors(const CareerVacancy& vacancy, const QStringList& excludedTerms);

// Sorts by score, highest first. Equal scores keep no particular order.
void sortByScore(QList<CareerMatch>& matches);

} // namespace mirava
