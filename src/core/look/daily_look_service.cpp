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

// Free coroutines: they own copies of everything they use, so the service
// object may go while they run.
QCoro::Task<QList<DailyLook>> mergedCatalog(ServiceConfig service, RequestLimits limits,
                                            std::shared_ptr<SettingsStore> settings,
                                            QDateTime day) {
    const QString serviceHost = QUrl(service.origin).host();
    const std::optional<QString> download =
        co_await fetchDailyLookManifest(std::move(service), dailyLookDayText(day), limits);
    std::optional<QString> manifest;
    if (download) {
        // Only what passed the rules is kept: the answer itself may be large
        // and full of things the application never reads.
        manifest = acceptedManifestText(*download, serviceHost);
        try {
            co_await settings->setText(key(daily_look_keys::manifestCache), *manifest);
        } catch (const SettingsWriteError&) {
            // The download is still this day's manifest; the cache just
            // keeps the previous one.
        }
    } else {
        manifest = cachedManifest(*settings);
    }
    co_return mergeWithBundledReserve(parseManifest(manifest, serviceHost));
}

QCoro::Task<std::optional<DailyLook>> resolveDailyLook(ServiceConfig service, RequestLimits limits,
                                                       QDateTime date, QString installationId,
                                                       std::shared_ptr<SettingsStore> settings) {
    const QDateTime day = dateOnly(date);
    const QString dayText = dailyLookDayText(day);
    const QList<DailyLook> catalogue =
        co_await mergedCatalog(std::move(service), limits, settings, day);

    const std::optional<QString> storedId = settings->text(key(daily_look_keys::id));
    QStringList seenList =
        settings->textList(key(daily_look_keys::seenIds)).value_or(QStringList());
    // A stored pick is always seen. Files written before the three keys were
    // saved together may hold the pick without it; the list is repaired
    // whatever this call goes on to do.
    const bool seenListLacksStoredId =
        storedId && !storedId->isEmpty() && !seenList.contains(*storedId);
    if (seenListLacksStoredId) {
        seenList.append(*storedId);
        seenList.sort();
    }

    if (settings->text(key(daily_look_keys::date)) == dayText && storedId) {
        const auto stored =
            std::find_if(catalogue.begin(), catalogue.end(),
                         [&](const DailyLook& look) { return look.id == *storedId; });
        if (stored != catalogue.end()) {
            if (seenListLacksStoredId)
                co_await settings->setTextList(key(daily_look_keys::seenIds), seenList);
            co_return *stored;
        }
    }

    QSet<QString> seen(seenList.begin(), seenList.end());
    std::optional<DailyLook> pick;
    try {
        pick = dailyLookFor(catalogue, day, installationId, seen);
    } catch (const DailyLookCatalogExhausted&) {
        pick.reset();
    }
    if (!pick) {
        if (seenListLacksStoredId)
            co_await settings->setTextList(key(daily_look_keys::seenIds), seenList);
        co_return std::nullopt;
    }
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

QCoro::Task<QList<DailyLook>> DailyLookService::catalog(std::shared_ptr<SettingsStore> settings,
                                                        QDateTime day) const {
    return mergedCatalog(m_service, m_limits, std::move(settings), std::move(day));
}

} // namespace mirava
