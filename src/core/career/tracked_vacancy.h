#pragma once

#include "career/career_vacancy.h"
#include "career/vacancy_stage.h"

#include <QDateTime>
#include <optional>

namespace mirava {

// A vacancy the user saved in the pipeline: the vacancy as it was when its
// stage was last set, the stage and an optional follow-up date (local time).
struct TrackedVacancy {
    CareerVacancy vacancy;
    VacancyStage stage = VacancyStage::favorite;
    std::optional<QDateTime> followUpAt;

    bool operator==(const TrackedVacancy&) const = default;
};

} // namespace mirava
