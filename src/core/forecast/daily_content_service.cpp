/*
 * Resolves the day's forecast through a chain of sources: the service, then the stored copy, then
 * a text composed on the device. A fetched record has its lunar fields replaced, is validated and
 * is written to the cache before it is returned, and an exception in any of these steps leads to
 * the fallback. The status line is chosen at the point where the source is known, so record and
 * status travel together in the envelope.
 */
#include "forecast/daily_content_service.h"

#include "forecast/daily_horoscope_request.h"
#include "forecast/date_key.h"
#include "forecast/editorial_forecast.h"
#include "forecast/forecast_cache.h"
#include "forecast/forecast_validation.h"
#include "forecast/lunar_calendar.h"
#include "platform/settings_store.h"

#include <exception>
#include <optional>

namespace mirava {
namespace {

// Fetches, checks and stores the day's forecast; throws when any step fails.
QCoro::Task<NetvaneDailyHoroscope> fetchAndStore(NetvaneApi api, std::shared_ptr<const Clock> clock,
                                                 QDate day, std::shared_ptr<SettingsStore> store,
                                                 QString sign) {
    // The lunar fields are replaced first, so both the validation and the stored copy see the
    // device's values rather than the service's.
    NetvaneDailyHoroscope record = withAccurateMoon(co_await dailyHoroscope(api, sign, day), day);
    validate(record, dateKey(day), sign);
    // Comes after validate, so a rejected record never replaces a stored copy. A failed write also
    // discards the fetched record, and the caller falls back.
    co_await writeCache(std::move(store), day, sign, record, clock->now());
    co_return record;
}

// Runs on values only, so the service object may go away meanwhile.
QCoro::Task<DailyContentEnvelope>
resolveDailyContent(NetvaneApi api, std::shared_ptr<const Clock> clock, QDateTime date,
                    std::shared_ptr<SettingsStore> store, QString sign) {
    // One calendar day, read in the time zone carried by the date, serves the request, the
    // validation and the cache lookup, even if midnight passes during the fetch.
    const QDate day = date.date();
    std::optional<NetvaneDailyHoroscope> fetched;
    try {
        // The api and clock are moved because this is their last use; store and sign are copied
        // because the fallback below still needs them.
        fetched = co_await fetchAndStore(std::move(api), std::move(clock), day, store, sign);
    } catch (const std::exception&) {
        // Falls back to the stored copy, then to the composed forecast.
    }
    if (fetched) {
        co_return DailyContentEnvelope{std::move(*fetched),
                                       QString::fromUtf16(forecast_status::fresh)};
    }
    co_return storedOrComposedForecast(day, *store, sign);
}

} // namespace

NetvaneDailyHoroscope withAccurateMoon(NetvaneDailyHoroscope record, QDate date) {
    record.lunarPhase = lunarPhaseFor(date);
    record.lunarGuidance = lunarGuidanceFor(date);
    return record;
}

DailyContentEnvelope storedOrComposedForecast(QDate day, const SettingsStore& store,
                                              const QString& sign) {
    if (std::optional<NetvaneDailyHoroscope> cached = readCache(store, dateKey(day), sign)) {
        // The lunar fields are computed again on reading, so they follow the device's current
        // calculation and not the one in use when the copy was stored.
        return DailyContentEnvelope{withAccurateMoon(std::move(*cached), day),
                                    QString::fromUtf16(forecast_status::cached)};
    }
    return DailyContentEnvelope{buildEditorialForecast(sign, day),
                                QString::fromUtf16(forecast_status::composed)};
}

DailyContentService::DailyContentService(NetvaneApi api, std::shared_ptr<const Clock> clock)
    : m_api(std::move(api)), m_clock(std::move(clock)) {}

QCoro::Task<DailyContentEnvelope> DailyContentService::resolve(QDateTime date,
                                                               std::shared_ptr<SettingsStore> store,
                                                               QString sign) const {
    // This is a plain function, not a coroutine, so no suspended frame refers to this object. The
    // members are copied into the parameters of the coroutine, which owns them until it ends.
    return resolveDailyContent(m_api, m_clock, std::move(date), std::move(store), std::move(sign));
}

} // namespace mirava
