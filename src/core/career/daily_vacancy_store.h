#pragma once

#include "career/career_settings_opener.h"
#include "career/daily_vacancy_digest.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>

namespace mirava {

// Keeps today's selection ("career_daily_vacancies_v1") and the ids of every
// vacancy ever offered in one ("career_seen_vacancy_ids_v1", at most 500).
// Holds no data: every operation opens the settings store. Failures of the
// settings store reach the caller.
class DailyVacancyStore {
public:
    explicit DailyVacancyStore(CareerSettingsOpener openSettings);

    // The stored selection when it is readable and dated `dayKey`.
    QCoro::Task<std::optional<DailyVacancyDigest>> load(QString dayKey) const;

    // The seen ids in stored order, without duplicates.
    QCoro::Task<QStringList> seenIds() const;

    // Writes the selection, then records its ids as seen while the seen
    // list has room.
    QCoro::Task<> save(DailyVacancyDigest digest) const;

private:
    CareerSettingsOpener m_openSettings;
};

} // namespace mirava
