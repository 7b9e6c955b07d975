/*
 * Gives the installation an ID that stays the same once stored.
 */
#include "shell/installation_id.h"

#include "platform/clock.h"
#include "platform/settings_store.h"
#include "shell/shell_settings_keys.h"

#include <QRandomGenerator>

namespace mirava {

QString formatInstallationId(const QDateTime& createdAt, quint32 random) {
    // The clock gives milliseconds, so the first part is a multiple of 1000: 1 ms after the epoch
    // with random 255 gives "3e8-ff".
    const qint64 micros = createdAt.toMSecsSinceEpoch() * 1000;
    return QString::number(micros, 16) + u'-' + QString::number(random, 16);
}

QCoro::Task<QString> ensureInstallationId(std::shared_ptr<SettingsStore> store,
                                          std::shared_ptr<const Clock> clock) {
    const std::optional<QString> stored = store->text(shell_keys::installationId);
    if (stored && !stored->isEmpty())
        co_return *stored;
    const quint32 random = QRandomGenerator::system()->bounded(installationIdRandomBound);
    const QString id = formatInstallationId(clock->now(), random);
    // Memory holds the ID at once, so even if the write throws, a later call finds it.
    co_await store->setText(shell_keys::installationId, id);
    co_return id;
}

} // namespace mirava
