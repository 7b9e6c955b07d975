#include "look/daily_look_service.h"

#include "look/bundled_reserve_looks.h"
#include "look/daily_look_day.h"
#include "look/daily_look_manifest.h"
#include "look/daily_look_pick.h"
#include "platform/settings_store.h"

#include <QSet>
#include <QUrl>
#include <algorithm>

namespace mirava {
namespace {

// Far above any accepted manifest of an answer within the size limit.
constexpr qsizetype maxCachedManifestChars = 4 * smallAnswerMaxBytes;

QString key(const char16_t* name) {
    return QString::fromUtf16(name);
}

// Settings files written before the cache held only the accepted manifest
// may hold a whole oversized answer; such a copy is not read.
std::optional<QString> cachedManifest(const SettingsStore& settings) {
    std::optional<QString> cached = settings.text(key(daily_look_keys::manifestCache));
    if (cached && cached->size() > maxCachedManifestChars) {
        return std::nullopt;
    }
    return cached;
}

// The host a cached manifest is read against. With no service set up, the
// cache's own picture host: the catalogue stored while the service answered
// stays the day's catalogue (its pictures can't be fetched then anyway, every
// request failing at once), instead of a reserve look of the same id taking
// the published look's place.
QString cacheHost(const QString& serviceHost, const std::optional<QString>& cached) {
    return serviceHost.isEmpty() ? manifestPictureHost(cached) : serviceHost;
}

// Free coroutines: they own copies of everything they use, so the service
// object may go while they run.
QCoro::Task<QList<DailyLook>> mergedCatalog(ServiceConfig service, RequestLimits limits,
                                            std::shared_ptr<SettingsStore> settings,
                                            QDateTime day) {
    const QString serviceHost = QUrl(service.origin).host();
    const std::optional<QString> download =
        co_await fetchDailyLookManifest(std::move(service), dailyLookDayText(day), limits);
    if (download) {
        // Only what passed the rules is kept: the answer itself may be large
        // and full of things the application never reads.
        const QString manifest = acceptedManifestText(*download, serviceHost);
        try {
            co_await settings->setText(key(daily_look_keys::manifestCache), manifest);
        } catch (const SettingsWriteError&) {
            // The download is still this day's manifest; the cache just
            // keeps the previous one.
        }
        co_return mergeWithBundledReserve(parseManifest(manifest, serviceHost));
    }
    const std::optional<QString> manifest = cachedManifest(*settings);
    co_return mergeWithBundledReserve(parseManifest(manifest, cacheHost(serviceHost, manifest)));
}

// The stored seen list, with the stored pick added when an older file
// lacks it.
QStringList seenWithStoredPick(const SettingsStore& settings) {
    QStringList seenList = settings.textList(key(daily_look_keys::seenIds)).value_or(QStringList());
    const std::optional<QString> storedId = settings.text(key(daily_look_keys::id));
    if (storedId && !storedId->isEmpty() && !seenList.contains(*storedId)) {
        seenList.append(*storedId);
        seenList.sort();
    }
    return seenList;
}

// The day's stored pick when the catalogue still has it.
std::optional<DailyLook> storedPickOfDay(const QList<DailyLook>& catalogue,
                                         const SettingsStore& settings, const QString& dayText) {
    const std::optional<QString> storedId = settings.text(key(daily_look_keys::id));
    if (settings.text(key(daily_look_keys::date)) != dayText || !storedId)
        return std::nullopt;
    const auto stored = std::find_if(catalogue.begin(), catalogue.end(),
                                     [&](const DailyLook& look) { return look.id == *storedId; });
    if (stored == catalogue.end())
        return std::nullopt;
    return *stored;
}

// An unseen look for the day, or none when every look was shown.
std::optional<DailyLook> unseenPick(const QList<DailyLook>& catalogue, const QDateTime& day,
                                    const QString& installationId, const QStringList& seenList) {
    const QSet<QString> seen(seenList.begin(), seenList.end());
    try {
        return dailyLookFor(catalogue, day, installationId, seen);
    } catch (const DailyLookCatalogExhausted&) {
        return std::nullopt;
    }
}

QCoro::Task<std::optional<DailyLook>> resolveDailyLook(ServiceConfig service, RequestLimits limits,
                                                       QDateTime date, QString installationId,
                                                       std::shared_ptr<SettingsStore> settings) {
    const QDateTime day = dateOnly(date);
    const QString dayText = dailyLookDayText(day);
    const QList<DailyLook> catalogue =
        co_await mergedCatalog(std::move(service), limits, settings, day);

    // A stored pick is always seen. Files written before the three keys were
    // saved together may hold the pick without it; the list is repaired
    // whatever this call goes on to do.
    const QStringList seenList = seenWithStoredPick(*settings);
    const bool seenListLacksStoredId =
        seenList != settings->textList(key(daily_look_keys::seenIds)).value_or(QStringList());

    if (std::optional<DailyLook> stored = storedPickOfDay(catalogue, *settings, dayText)) {
        if (seenListLacksStoredId)
            co_await settings->setTextList(key(daily_look_keys::seenIds), seenList);
        co_return stored;
    }

    const std::optional<DailyLook> pick = unseenPick(catalogue, day, installationId, seenList);
    if (!pick) {
        if (seenListLacksStoredId)
            co_await settings->setTextList(key(daily_look_keys::seenIds), seenList);
        co_return std::nullopt;
    }
    QSet<QString> seen(seenList.begin(), seenList.end());
    seen.insert(pick->id);
    QStringList sortedSeen(seen.begin(), seen.end());
    sortedSeen.sort();
    // One save for the three keys: a kill can't leave a pick that is not seen.
    SettingsChanges changes;
    changes.setText(key(daily_look_keys::date), dayText)
        .setText(key(daily_look_keys::id), pick->id)
        .setTextList(key(daily_look_keys::seenIds), sortedSeen);
    co_await settings->apply(std::move(changes));
    co_return pick;
}

} // namespace

DailyLookService::DailyLookService(ServiceConfig service, RequestLimits limits)
    : m_service(std::move(service)), m_limits(limits) {}

QCoro::Task<std::optional<DailyLook>>
DailyLookService::resolve(QDateTime date, QString installationId,
                          std::shared_ptr<SettingsStore> settings) const {
    return resolveDailyLook(m_service, m_limits, std::move(date), std::move(installationId),
                            std::move(settings));
}

std::optional<DailyLook> DailyLookService::resolveStored(const QDateTime& date,
                                                         const QString& installationId,
                                                         const SettingsStore& settings) const {
    const QDateTime day = dateOnly(date);
    const std::optional<QString> cached = cachedManifest(settings);
    const QList<DailyLook> catalogue = mergeWithBundledReserve(
        parseManifest(cached, cacheHost(QUrl(m_service.origin).host(), cached)));
    if (std::optional<DailyLook> stored =
            storedPickOfDay(catalogue, settings, dailyLookDayText(day)))
        return stored;
    return unseenPick(catalogue, day, installationId, seenWithStoredPick(settings));
}

QCoro::Task<QList<DailyLook>> DailyLookService::catalog(std::shared_ptr<SettingsStore> settings,
                                                        QDateTime day) const {
    return mergedCatalog(m_service, m_limits, std::move(settings), std::move(day));
}

} // namespace mirava
