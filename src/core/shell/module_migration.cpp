/*
 * Brings a stored enabled-module list up to the current schema as it is read, and writes a set
 * back together with its schema number. Reading stores nothing, so an old list is migrated afresh
 * on each read until storeEnabledModules has run.
 */
#include "shell/module_migration.h"

#include "platform/settings_store.h"
#include "shell/mirava_modules.h"
#include "shell/shell_settings_keys.h"

using namespace Qt::StringLiterals;

namespace mirava {

QSet<QString> migrateEnabledModules(const std::optional<QStringList>& storedList,
                                    std::optional<qint64> storedSchema) {
    if (!storedList)
        return defaultEnabledModules();
    QSet<QString> enabled(storedList->cbegin(), storedList->cend());
    const qint64 schema = storedSchema.value_or(1);
    // The steps add up: a schema 2 list gains companion, loses connection and gains career, while
    // a schema 6 list only gains career.
    if (schema < 2)
        enabled.insert(u"cycle"_s);
    if (schema < 3)
        enabled.insert(u"companion"_s);
    if (schema < 6)
        enabled.remove(u"connection"_s);
    if (schema < 7)
        enabled.insert(u"career"_s);
    return enabled;
}

QSet<QString> readEnabledModules(const SettingsStore& store) {
    return migrateEnabledModules(store.textList(shell_keys::enabledModules),
                                 store.integer(shell_keys::modulesSchema));
}

QCoro::Task<> storeEnabledModules(std::shared_ptr<SettingsStore> store, QSet<QString> enabled) {
    // The list goes before the number: with the number first, a run that ended between the two
    // writes would leave an old list marked as current, and its migration would be skipped.
    co_await store->setTextList(shell_keys::enabledModules, catalogueOrdered(enabled));
    co_await store->setInteger(shell_keys::modulesSchema, currentModulesSchema);
}

} // namespace mirava
