#pragma once

#include <QString>

namespace mirava {

// The settings keys of the career module.
inline const QString careerProfileKey = QStringLiteral("career_profile_v2");
// The older form of the profile: the experience text alone. Read as a
// fallback, never written, removed when the profile is saved.
inline const QString careerProfileExperienceKey = QStringLiteral("career_profile_experience");
inline const QString careerDailyVacanciesKey = QStringLiteral("career_daily_vacancies_v1");
inline const QString careerSeenVacancyIdsKey = QStringLiteral("career_seen_vacancy_ids_v1");
inline const QString careerVacancyPipelineKey = QStringLiteral("career_vacancy_pipeline_v1");

} // namespace mirava
