/*
 * Converts the career values to the texts kept in the settings and back. The parsers answer
 * nullopt for an unusable text, and the writers build ordered JSON that textOf turns into a
 * string. The fields of a profile, vacancy or tracked vacancy are left to their own JSON helpers.
 * The merge of seen ids is also here, since it works on the stored list.
 */
#include "career/career_records.h"

#include "career/career_profile_json.h"
#include "career/career_vacancy_json.h"
#include "career/tracked_vacancy_json.h"
#include "net/json_text.h"
#include "net/request_errors.h"

#include <QSet>
#include <nlohmann/json.hpp>

namespace mirava {
namespace {

using Json = nlohmann::ordered_json;

// The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would make
// dump throw. Indent -1 keeps the text on one line.
QString textOf(const Json& json) {
    return QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace

std::optional<CareerProfile> parseCareerProfileRecord(const QString& text) {
    const std::optional<Json> object = parseJsonObject(text);
    if (!object)
        return std::nullopt;
    return careerProfileFromJson(*object);
}

QString careerProfileRecordText(const CareerProfile& profile) {
    return textOf(careerProfileToJson(profile));
}

std::optional<DailyVacancyDigest> parseDailyVacancyRecord(const QString& text,
                                                          const QString& dayKey) {
    const std::optional<Json> object = parseJsonObject(text);
    // The date must match exactly: a record of 2026-03-06 reads as none when 2026-03-07 is asked
    // for.
    if (!object || jsonTextMember(*object, "date") != dayKey)
        return std::nullopt;
    const auto vacancies = object->find("vacancies");
    if (vacancies == object->end() || !vacancies->is_array())
        return std::nullopt;
    DailyVacancyDigest digest{dayKey, {}};
    for (const Json& element : *vacancies) {
        if (element.is_object())
            digest.vacancies.append(careerVacancyFromJson(element));
    }
    return digest;
}

QString dailyVacancyRecordText(const DailyVacancyDigest& digest) {
    Json vacancies = Json::array();
    for (const CareerVacancy& vacancy : digest.vacancies)
        vacancies.push_back(careerVacancyToJson(vacancy));
    Json object = Json::object();
    object["date"] = digest.date.toStdString();
    object["vacancies"] = std::move(vacancies);
    return textOf(object);
}

std::optional<VacancyPipeline> parseVacancyPipelineRecord(const QString& text) {
    const std::optional<Json> object = parseJsonObject(text);
    if (!object)
        return std::nullopt;
    VacancyPipeline pipeline;
    // One entry without a vacancy makes trackedVacancyFromJson throw; the entries read so far are
    // then discarded with the local pipeline.
    try {
        for (const auto& [id, entry] : object->items()) {
            if (entry.is_object())
                pipeline.insert(QString::fromStdString(id), trackedVacancyFromJson(entry));
        }
    } catch (const FormatError&) {
        return std::nullopt;
    }
    return pipeline;
}

QString vacancyPipelineRecordText(const VacancyPipeline& pipeline) {
    // Ordered JSON keeps its keys as inserted, so the order of the pipeline survives a write and a
    // read.
    Json object = Json::object();
    for (const auto& [id, tracked] : pipeline.entries())
        object[id.toStdString()] = trackedVacancyToJson(tracked);
    return textOf(object);
}

QStringList seenVacancyIdsAfter(const QStringList& stored, const DailyVacancyDigest& digest) {
    QStringList seen;
    QSet<QString> present;
    // The set answers the duplicate test, the list keeps the order. With 499 distinct stored ids
    // and two new ones, only the first new id is added.
    const auto record = [&seen, &present](const QString& id) {
        if (seen.size() < maxSeenVacancyIds && !present.contains(id)) {
            seen.append(id);
            present.insert(id);
        }
    };
    // Stored ids go first, so when room runs out the new ids are left out and the older ones stay.
    for (const QString& id : stored)
        record(id);
    for (const CareerVacancy& vacancy : digest.vacancies)
        record(vacancy.id);
    return seen;
}

} // namespace mirava
