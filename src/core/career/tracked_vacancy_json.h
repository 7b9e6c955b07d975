#pragma once

#include "career/tracked_vacancy.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace mirava {

// Reads a pipeline entry. Throws FormatError("Tracked vacancy is missing")
// when "vacancy" is not a JSON object; an unknown stage reads as favorite and
// an unreadable follow-up date as none.
TrackedVacancy trackedVacancyFromJson(const nlohmann::ordered_json& object);

// {"vacancy", "stage", "follow_up_at"}; "follow_up_at" only when a date is set.
nlohmann::ordered_json trackedVacancyToJson(const TrackedVacancy& tracked);

// A local date-time as stored: "yyyy-MM-ddTHH:mm:ss.zzz", without a zone.
QString followUpText(const QDateTime& localDateTime);

// Parses an ISO 8601 date-time (a zone suffix is converted to local time);
// none when the text does not parse.
std::optional<QDateTime> parseFollowUpText(const QString& text);

} // namespace mirava
