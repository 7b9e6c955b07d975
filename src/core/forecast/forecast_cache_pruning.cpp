#include "forecast/forecast_cache_pruning.h"

#include "platform/settings_store.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace mirava {
namespace {

constexpr qint64 keptPastDays = 7;
constexpr qsizetype dateKeyLength = 10;

// The day a cache key is for; nothing for a key of another form.
std::optional<QDate> dayOfCacheKey(const QString& key) {
    const QString prefix = QString::fromUtf16(forecastCacheKeyPrefix);
    if (!key.startsWith(prefix) || key.size() <= prefix.size() + dateKeyLength ||
        key.at(prefix.size() + dateKeyLength) != u'_') {
        return std::nullopt;
    }
    const QDate day = QDate::fromString(key.mid(prefix.size(), dateKeyLength), Qt::ISODate);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

} // namespace

QCoro::Task<> pruneForecastCache(std::shared_ptr<SettingsStore> store, QString writtenKey,
                                 QDate day) {
    const QString indexKey = QString::fromUtf16(forecastCacheIndexKey);
    const QStringList index = store->textList(indexKey).value_or(QStringList());
    const QDate oldestKept = day.addDays(-keptPastDays);
    QStringList kept;
    QStringList expired;
    for (const QString& key : index) {
        const std::optional<QDate> keyDay = dayOfCacheKey(key);
        if (!keyDay || kept.contains(key)) {
            continue;
        }
        if (*keyDay < oldestKept) {
            expired.append(key);
        } else {
            kept.append(key);
        }
    }
    if (!kept.contains(writtenKey)) {
        kept.append(writtenKey);
    }
    if (kept == index && expired.isEmpty()) {
        co_return;
    }
    // Every change reaches the store's memory here, before the first wait,
    // so overlapping writers each start from the index the other left.
    std::vector<QCoro::Task<>> writes;
    for (const QString& key : expired) {
        writes.push_back(store->remove(key));
    }
    writes.push_back(store->setTextList(indexKey, kept));
    for (QCoro::Task<>& write : writes) {
        try {
            co_await std::move(write);
        } catch (const SettingsWriteError&) {
            // Already in memory; the next save that succeeds carries it.
        }
    }
}

} // namespace mirava
