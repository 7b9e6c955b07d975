#pragma once

#include "career/career_profile.h"
#include "career/daily_vacancy_digest.h"
#include "career/vacancy_pipeline.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace mirava {

// The JSON texts the career stores keep in the settings, and their readers.
// Readers never throw: a text of the wrong shape reads as none.

// The profile from its record; none when the text is not a JSON object.
std::optional<CareerProfile> parseCareerProfileRecord(const QString& text);
QString careerProfileRecordText(const CareerProfile& profile);

// The digest when the text is a JSON object dated `dayKey` whose "vacancies"
// is a list (its elements that are not objects are skipped); otherwise none.
std::optional<DailyVacancyDigest> parseDailyVacancyRecord(const QString& text,
                                                          const QString& dayKey);
QString dailyVacancyRecordText(const DailyVacancyDigest& digest);

// The pipeline from its record; none when the text is not a JSON object or
// one of its entries has no "vacancy" object. Entries whose value is not an
// object are skipped.
std::optional<VacancyPipeline> parseVacancyPipelineRecord(const QString& text);
QString vacancyPipelineRecordText(const VacancyPipeline& pipeline);

// The most ids the seen list keeps.
inline constexpr qsizetype maxSeenVacancyIds = 500;

// `stored` without duplicates, followed by the digest's new ids, cut to the
// first maxSeenVacancyIds: once full, the list no longer changes.
QStringList seenVacancyIdsAfter(const QStringList& stored, const DailyVacancyDigest& digest);

} // namespace mirava
