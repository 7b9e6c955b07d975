#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>
#include <memory>

namespace mirava {

class SettingsStore;

// Every stored forecast's key begins with this.
inline constexpr char16_t forecastCacheKeyPrefix[] = u"mirava_daily_content_";

// The list of the stored forecasts' keys, kept so that old ones can be found
// (the store can't list its keys).
inline constexpr char16_t forecastCacheIndexKey[] = u"mirava_daily_content_index";

// A stored forecast is never read after its day, so one entry would pile up
// per day for years. After `writtenKey` was stored for `day`, this records
// it in the index and removes the entries of days before `day` minus seven
// days, keeping at most eight days per sign. Entries of later days (a clock
// set back) stay. Failed writes are ignored: a removal that did not reach
// the disk is made with the next save.
QCoro::Task<> pruneForecastCache(std::shared_ptr<SettingsStore> store, QString writtenKey,
                                 QDate day);

} // namespace mirava
