#pragma once

#include "career/career_profile.h"

#include <nlohmann/json_fwd.hpp>

namespace mirava {

// Reads a profile from a JSON object: texts trimmed, "minimum_salary" parsed
// as a decimal integer from its text form (0 when missing or not an integer).
CareerProfile careerProfileFromJson(const nlohmann::ordered_json& object);

// The six keys in order, texts trimmed, "minimum_salary" as an integer.
nlohmann::ordered_json careerProfileToJson(const CareerProfile& profile);

} // namespace mirava
