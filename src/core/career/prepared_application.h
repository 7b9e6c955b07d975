#pragma once

#include "career/application_draft.h"
#include "career/career_vacancy.h"

namespace mirava {

// A vacancy and its draft, kept in memory while a batch is prepared.
struct PreparedApplication {
    CareerVacancy vacancy;
    ApplicationDraft draft;

    bool operator==(const PreparedApplication&) const = default;
};

} // namespace mirava
