/*
 * Maps a profile to and from a JSON object with the same six keys in both directions. Texts are
 * trimmed both ways, so surrounding white space does not survive a round trip.
 */
#include "career/career_profile_json.h"

#include "career/career_numbers.h"
#include "net/json_text.h"

#include <nlohmann/json.hpp>

namespace mirava {

using Json = nlohmann::ordered_json;

CareerProfile careerProfileFromJson(const Json& object) {
    CareerProfile profile;
    profile.targetRole = jsonTextMember(object, "target_role").trimmed();
    profile.experience = jsonTextMember(object, "experience").trimmed();
    profile.skills = jsonTextMember(object, "skills").trimmed();
    profile.achievements = jsonTextMember(object, "achievements").trimmed();
    // The salary is read as text and then parsed. Anything but a plain decimal integer, such as
    // "150 000", becomes 0, which means no threshold.
    profile.minimumSalary =
        parseDecimalInteger(jsonTextMember(object, "minimum_salary", QStringLiteral("0")))
            .value_or(0);
    profile.stopFactors = jsonTextMember(object, "stop_factors").trimmed();
    return profile;
}

Json careerProfileToJson(const CareerProfile& profile) {
    // ordered_json keeps insertion order, so the keys come out in the order assigned below.
    Json object = Json::object();
    object["target_role"] = profile.targetRole.trimmed().toStdString();
    object["experience"] = profile.experience.trimmed().toStdString();
    object["skills"] = profile.skills.trimmed().toStdString();
    object["achievements"] = profile.achievements.trimmed().toStdString();
    object["minimum_salary"] = profile.minimumSalary;
    object["stop_factors"] = profile.stopFactors.trimmed().toStdString();
    return object;
}

} // namespace mirava
