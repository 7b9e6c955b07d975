#pragma once

#include "look/daily_look.h"
#include "look/daily_look_manifest_request.h"
#include "net/request_limits.h"
#include "platform/service_config.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace mirava {

class SettingsStore;

namespace daily_look_keys {
inline constexpr char16_t manifestCache[] = u"mirava_daily_look_manifest_cache";
inline constexpr char16_t date[] = u"mirava_daily_look_date";
inline constexpr char16_t id[] = u"mirava_daily_look_id";
inline constexpr char16_t seenIds[] = u"mirava_daily_look_seen_ids";
} // namespace daily_look_keys

// Chooses the look of the day once per calendar day from the published
// catalogue merged with the reserve looks, and never shows a look twice on
// one installation. Talks to the service at `service.origin` with a client
// of its own; everything it remembers lives in the settings store it is given.
class DailyLookService {
public:
    explicit DailyLookService(ServiceConfig service,
                              RequestLimits limits = dailyLookManifestLimits);

    // The look for the calendar day of the local `date`, or none when every
    // look has been shown already (then nothing is written). The first call
    // of a day picks an unseen look and stores the day, its id and the grown
    // seen list; later calls that day give the same look while the
    // catalogue still has it. Network and manifest failures fall back to
    // the cached manifest and then to the reserve; only settings write
    // failures (SettingsWriteError) pass through.
    QCoro::Task<std::optional<DailyLook>> resolve(QDateTime date, QString installationId,
                                                  std::shared_ptr<SettingsStore> settings) const;

    // The look `resolve` would give without asking the service, read from the
    // cached manifest and the reserve; writes nothing. Shown while the
    // service is slow to answer.
    std::optional<DailyLook> resolveStored(const QDateTime& date, const QString& installationId,
                                           const SettingsStore& settings) const;

    // The merged catalogue for `day` (never empty): downloads the manifest,
    // caches what of a status 200 body passes the manifest rules, and falls
    // back to the cache.
    QCoro::Task<QList<DailyLook>> catalog(std::shared_ptr<SettingsStore> settings,
                                          QDateTime day) const;

private:
    ServiceConfig m_service;
    RequestLimits m_limits;
};

} // namespace mirava
