#pragma once

#include "career/career_vacancy.h"

#include <nlohmann/json_fwd.hpp>

namespace mirava {

// Reads a vacancy from a JSON object of the service's vacancy list or of a
// stored record. Never fails: values of the wrong kind fall back to their text
// form, "" or none.
CareerVacancy careerVacancyFromJson(const nlohmann::ordered_json& object);

// The written form: id, name, employer, alternate_url, area, snippet,
// salary_label and, when a bound is set, salary with the currency "RUR".
nlohmann::ordered_json careerVacancyToJson(const CareerVacancy& vacancy);

} // namespace mirava
