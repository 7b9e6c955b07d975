#pragma once

#include "career/application_draft.h"

#include <nlohmann/json_fwd.hpp>

namespace mirava {

// "resume_focus" and "cover_letter" as text; missing keys give "".
ApplicationDraft applicationDraftFromJson(const nlohmann::ordered_json& object);

} // namespace mirava
