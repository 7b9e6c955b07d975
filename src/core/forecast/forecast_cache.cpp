/*
 * Keeps one forecast per day and sign as JSON text in the settings store. A write saves the entry
 * and then passes its key to the pruning, which indexes it and drops old ones. A read goes the
 * other way: text, JSON object, decoded record, validation. An absent, damaged or mismatched entry
 * ends as an empty result, so a caller handles them alike.
 */
#include "forecast/forecast_cache.h"

#include "forecast/date_key.h"
#include "forecast/forecast_cache_pruning.h"
#include "forecast/forecast_validation.h"
#include "net/json_text.h"
#include "net/request_errors.h"
#include "platform/settings_store.h"

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

// Local time with six fraction digits; the clock counts milliseconds.
QString updatedAtText(const QDateTime& time) {
    return time.toLocalTime().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz"_s) + u"000"_s;
}

} // namespace

QString cacheKey(const QString& dateKey, const QString& sign) {
    return QString::fromUtf16(forecastCacheKeyPrefix) + dateKey + u'_' + sign;
}

std::optional<NetvaneDailyHoroscope> readCache(const SettingsStore& store, const QString& dateKey,
                                               const QString& sign) {
    const QString text = store.text(cacheKey(dateKey, sign)).value_or(QString());
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<nlohmann::ordered_json> entry = parseJsonObject(text);
    if (!entry) {
        return std::nullopt;
    }
    const auto forecast = entry->find("forecast");
    if (forecast == entry->end() || !forecast->is_object()) {
        return std::nullopt;
    }
    try {
        NetvaneDailyHoroscope record = NetvaneDailyHoroscope::fromJson(*forecast);
        // The record carries its own date and sign, which must agree with the ones the key was
        // built from.
        if (!isValidDailyContent(record, dateKey, sign)) {
            return std::nullopt;
        }
        return record;
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

QCoro::Task<> writeCache(std::shared_ptr<SettingsStore> store, QDate day, QString sign,
                         NetvaneDailyHoroscope record, QDateTime updatedAt) {
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry["updated_at"] = updatedAtText(updatedAt).toStdString();
    entry["forecast"] = record.toJson();
    const QString key = cacheKey(dateKey(day), sign);
    // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw and
    // nothing would be stored.
    const QString text = QString::fromStdString(
        entry.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    // The entry goes first: if this throws, the index stays untouched. The store is moved only in
    // its last use.
    co_await store->setText(key, text);
    co_await pruneForecastCache(std::move(store), key, day);
}

} // namespace mirava
