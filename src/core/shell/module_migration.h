#pragma once

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace mirava {

class SettingsStore;

// Schema number of the stored enabled-module list written by this build.
inline constexpr int currentModulesSchema = 7;

// The enabled-module set after bringing a stored list of an older schema up
// to date. Nothing stored gives the default set; a list without a schema
// counts as schema 1. Unknown ids are kept here and dropped when written.
QSet<QString> migrateEnabledModules(const std::optional<QStringList>& storedList,
                                    std::optional<qint64> storedSchema);

// Reads and migrates the stored enabled-module set.
QSet<QString> readEnabledModules(const SettingsStore& store);

// Writes the set (catalogue ids in catalogue order) and then the current
// schema number, waiting for each write.
QCoro::Task<> storeEnabledModules(std::shared_ptr<SettingsStore> store, QSet<QString> enabled);

} // namespace mirava
