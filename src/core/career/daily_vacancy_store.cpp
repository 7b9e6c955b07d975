/*
 * Keeps two settings keys in step: the selection of one day as JSON text and the list of seen ids.
 * Each operation is a free coroutine that takes the opener and its arguments by value, so it needs
 * nothing from the DailyVacancyStore once started. Saving merges the ids of the digest into the
 * stored list through seenVacancyIdsAfter and applies both changes in one call.
 */
#include "career/daily_vacancy_store.h"

#include "career/career_records.h"
#include "career/career_settings_keys.h"
#include "platform/settings_store.h"

namespace mirava {
namespace {

// A missing key reads as an empty list. Of repeated ids the first occurrence stays, so the order
// holds.
QStringList storedSeenIds(const SettingsStore& store) {
    QStringList ids = store.textList(careerSeenVacancyIdsKey).value_or(QStringList());
    ids.removeDuplicates();
    return ids;
}

QCoro::Task<std::optional<DailyVacancyDigest>> loadDigest(CareerSettingsOpener openSettings,
                                                          QString dayKey) {
    const std::shared_ptr<SettingsStore> store = co_await openSettings();
    const std::optional<QString> text = store->text(careerDailyVacanciesKey);
    if (!text)
        co_return std::nullopt;
    // The key holds a single selection, so one saved for another day reads as none.
    co_return parseDailyVacancyRecord(*text, dayKey);
}

QCoro::Task<QStringList> loadSeenIds(CareerSettingsOpener openSettings) {
    const std::shared_ptr<SettingsStore> store = co_await openSettings();
    co_return storedSeenIds(*store);
}

QCoro::Task<> saveDigest(CareerSettingsOpener openSettings, DailyVacancyDigest digest) {
    const std::shared_ptr<SettingsStore> store = co_await openSettings();
    const QStringList seen = seenVacancyIdsAfter(storedSeenIds(*store), digest);
    SettingsChanges changes;
    changes.setText(careerDailyVacanciesKey, dailyVacancyRecordText(digest));
    // Compares with the list exactly as stored: one that holds duplicates differs from the merged
    // list and is rewritten, and so is a missing key, even when there are no ids.
    if (seen != store->textList(careerSeenVacancyIdsKey))
        changes.setTextList(careerSeenVacancyIdsKey, seen);
    // One save: the selection is never on disk without its ids recorded.
    co_await store->apply(std::move(changes));
}

} // namespace

DailyVacancyStore::DailyVacancyStore(CareerSettingsOpener openSettings)
    : m_openSettings(std::move(openSettings)) {}

QCoro::Task<std::optional<DailyVacancyDigest>> DailyVacancyStore::load(QString dayKey) const {
    return loadDigest(m_openSettings, std::move(dayKey));
}

QCoro::Task<QStringList> DailyVacancyStore::seenIds() const {
    return loadSeenIds(m_openSettings);
}

QCoro::Task<> DailyVacancyStore::save(DailyVacancyDigest digest) const {
    return saveDigest(m_openSettings, std::move(digest));
}

} // namespace mirava
