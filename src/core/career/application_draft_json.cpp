/*
 * Builds a draft from the two text members of a JSON object, leaving the handling of each member
 * to jsonTextMember.
 */
#include "career/application_draft_json.h"

#include "net/json_text.h"

#include <nlohmann/json.hpp>

namespace mirava {

ApplicationDraft applicationDraftFromJson(const nlohmann::ordered_json& object) {
    return ApplicationDraft{jsonTextMember(object, "resume_focus"),
                            jsonTextMember(object, "cover_letter")};
}

} // namespace mirava
