/*
 * Builds the table of key kinds and hands it to the store at open, which is how the store tells a
 * damaged value from one it merely keeps. A new key belongs in this table: left out, a value of
 * the wrong kind reads as absent but is not treated as damage.
 */
#pragma once

#include "career/career_settings_keys.h"
#include "cycle/stored_cycle_settings.h"
#include "forecast/forecast_cache_pruning.h"
#include "look/daily_look_service.h"
#include "platform/settings_kinds.h"
#include "platform/settings_store.h"
#include "shell/shell_settings_keys.h"
#include "shell/window_placement.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

namespace mirava {

// The kind of value each settings key of the application holds.
inline SettingsKinds applicationSettingsKinds() {
    using enum SettingsKind;
    SettingsKinds kinds;
    for (const QString& key :
         {shell_keys::installationId, shell_keys::name, shell_keys::assistantName,
          shell_keys::assistantGender, shell_keys::phone, shell_keys::birthday, shell_keys::sign,
          shell_keys::journalEntry, careerProfileKey, careerProfileExperienceKey,
          careerDailyVacanciesKey, careerVacancyPipelineKey})
        kinds.key(key, text);
    // These keys are raw UTF-16 strings, so each is converted to a QString before it is
    // registered.
    for (const char16_t* key :
         {daily_look_keys::manifestCache, daily_look_keys::date, daily_look_keys::id})
        kinds.key(QString::fromUtf16(key), text);
    // Forecast cache entries are matched by prefix, so their full keys need not be listed here.
    kinds.key(shell_keys::vpnDeviceId, integer)
        .key(shell_keys::modulesSchema, integer)
        .key(shell_keys::enabledModules, textList)
        .key(QString::fromUtf16(daily_look_keys::seenIds), textList)
        .key(careerSeenVacancyIdsKey, textList)
        .key(QString::fromUtf16(forecastCacheIndexKey), textList)
        .keysStartingWith(QString::fromUtf16(forecastCacheKeyPrefix), text);
    describeCycleSettingsKeys(kinds);
    describeWindowPlacementKeys(kinds);
    return kinds;
}

// Opens the application's settings file, its known keys checked for values
// of another kind.
inline QCoro::Task<std::shared_ptr<SettingsStore>> openApplicationSettings(QString filePath) {
    return SettingsStore::open(std::move(filePath), applicationSettingsKinds());
}

} // namespace mirava
