// The career profile as kept in the settings, read, written back and used to
// rate a vacancy read from the same text.

#include "career/career_profile.h"

#include "career/career_match.h"
#include "career/career_profile_json.h"
#include "career/career_vacancy_json.h"
#include "fuzz_check.h"
#include "net/json_text.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

using mirava::fuzz::check;

namespace {

using Json = nlohmann::ordered_json;

// Only whitespace at the ends counts: "a  b" passes, and so does an empty text, so a missing field
// is no failure here.
bool isTrimmed(const QString& text) {
    return text == text.trimmed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<Json> object = mirava::parseJsonObject(text);
    // Text that is not a JSON object ends the run quietly; from here on the optional can be
    // dereferenced.
    if (!object)
        return 0;
    const mirava::CareerProfile profile = mirava::careerProfileFromJson(*object);
    check(isTrimmed(profile.targetRole) && isTrimmed(profile.experience) &&
              isTrimmed(profile.skills) && isTrimmed(profile.achievements) &&
              isTrimmed(profile.stopFactors),
          "profile texts are trimmed");

    // The strict handler makes dump throw on invalid UTF-8 instead of replacing it. Nothing here
    // catches that, so broken text in a profile field ends the run rather than slipping through as
    // a changed character.
    const QString written = QString::fromStdString(
        mirava::careerProfileToJson(profile).dump(-1, ' ', false, Json::error_handler_t::strict));
    const std::optional<Json> again = mirava::parseJsonObject(written);
    check(again.has_value(), "the written profile is a JSON object");
    // Both sides have been through careerProfileFromJson, so the first reading may tidy the input,
    // but a second one must find nothing left to change.
    check(mirava::careerProfileFromJson(*again) == profile, "a saved profile reads back unchanged");

    for (const QString& term : profile.excludedTerms())
        check(!term.isEmpty() && isTrimmed(term), "stop terms are trimmed and not empty");

    // The same object serves as vacancy and as profile, so one input drives both sides of the
    // rating.
    const mirava::CareerVacancy vacancy = mirava::careerVacancyFromJson(*object);
    const mirava::CareerMatch match = mirava::CareerMatch::evaluate(vacancy, profile);
    // Both ends are allowed: 0 and 100 pass, -1 and 101 stop the run.
    check(match.score >= 0 && match.score <= 100, "a score is 0 to 100");
    check(match.reasons.size() == 3, "a rating has three reasons");
    check(match.vacancy == vacancy, "a rating keeps its vacancy");
    return 0;
}
