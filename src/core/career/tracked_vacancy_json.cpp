/*
 * Converts a pipeline entry to JSON and back, leaving the vacancy itself to the vacancy helpers.
 * Reading throws only for a missing vacancy object of its own accord; stage and follow-up date
 * have fallbacks. The date is stored as local time without a zone, so the written clock time stays
 * the same when the system's zone changes.
 */
#include "career/tracked_vacancy_json.h"

#include "career/career_vacancy_json.h"
#include "net/json_text.h"
#include "net/request_errors.h"

#include <nlohmann/json.hpp>

namespace mirava {

using Json = nlohmann::ordered_json;

QString followUpText(const QDateTime& localDateTime) {
    return localDateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

std::optional<QDateTime> parseFollowUpText(const QString& text) {
    // Text without a zone is taken as local time, so what followUpText wrote comes back unchanged;
    // a text ending in "Z" is shifted by toLocalTime.
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

TrackedVacancy trackedVacancyFromJson(const Json& object) {
    // A value that is not an object yields end() and so meets the same FormatError below.
    const auto vacancy = object.is_object() ? object.find("vacancy") : object.end();
    if (vacancy == object.end() || !vacancy->is_object())
        throw FormatError(QStringLiteral("Tracked vacancy is missing"));
    TrackedVacancy tracked;
    tracked.vacancy = careerVacancyFromJson(*vacancy);
    tracked.stage =
        vacancyStageFromName(jsonTextMember(object, "stage")).value_or(VacancyStage::favorite);
    const auto followUp = object.find("follow_up_at");
    if (followUp != object.end() && !followUp->is_null())
        tracked.followUpAt = parseFollowUpText(jsonTextForm(*followUp));
    return tracked;
}

Json trackedVacancyToJson(const TrackedVacancy& tracked) {
    Json object = Json::object();
    object["vacancy"] = careerVacancyToJson(tracked.vacancy);
    object["stage"] = vacancyStageName(tracked.stage).toStdString();
    if (tracked.followUpAt)
        object["follow_up_at"] = followUpText(*tracked.followUpAt).toStdString();
    return object;
}

} // namespace mirava
