/*
 * Loads and saves the profile as one JSON text in the settings. The member functions hand over to
 * free coroutines that take the opener by value, so a running operation does not depend on the
 * store object staying alive. Saving looks at the old record first, collects its edits in one
 * SettingsChanges and applies them together.
 */
#include "career/career_profile_store.h"

#include "career/career_records.h"
#include "career/career_settings_keys.h"
#include "career/damaged_record.h"
#include "platform/settings_store.h"

namespace mirava {
namespace {

QCoro::Task<CareerProfile> loadProfile(CareerSettingsOpener openSettings) {
    const std::shared_ptr<SettingsStore> store = co_await openSettings();
    if (const std::optional<QString> text = store->text(careerProfileKey)) {
        if (std::optional<CareerProfile> profile = parseCareerProfileRecord(*text))
            co_return *profile;
    }
    // Reached both when the key is missing and when its text does not parse.
    CareerProfile fallback;
    fallback.experience = store->text(careerProfileExperienceKey).value_or(QString()).trimmed();
    co_return fallback;
}

QCoro::Task<> saveProfile(CareerSettingsOpener openSettings, CareerProfile profile) {
    const std::shared_ptr<SettingsStore> store = co_await openSettings();
    SettingsChanges changes;
    const std::optional<QString> stored = store->text(careerProfileKey);
    // This must look at the old text before it is replaced; a missing record needs no copy.
    if (stored && !parseCareerProfileRecord(*stored))
        keepDamagedRecord(*store, careerProfileKey, changes);
    changes.setText(careerProfileKey, careerProfileRecordText(profile));
    changes.remove(careerProfileExperienceKey);
    co_await store->apply(std::move(changes));
}

} // namespace

CareerProfileStore::CareerProfileStore(CareerSettingsOpener openSettings)
    : m_openSettings(std::move(openSettings)) {}

QCoro::Task<CareerProfile> CareerProfileStore::load() const {
    return loadProfile(m_openSettings);
}

QCoro::Task<> CareerProfileStore::save(CareerProfile profile) const {
    return saveProfile(m_openSettings, std::move(profile));
}

} // namespace mirava
