#pragma once

#include "forecast/daily_content_envelope.h"
#include "forecast/netvane_daily_horoscope.h"
#include "netvane/netvane_api.h"
#include "platform/clock.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

namespace mirava {

class SettingsStore;

// A copy of `record` whose lunar phase and guidance are the device's for
// `date`; whatever the service sent there is replaced.
NetvaneDailyHoroscope withAccurateMoon(NetvaneDailyHoroscope record, QDate date);

// The day's forecast for `sign` without asking the service: the stored copy
// of that day and sign, else the one composed on the device.
DailyContentEnvelope storedOrComposedForecast(QDate day, const SettingsStore& store,
                                              const QString& sign);

// Finds the day's forecast for one sign: from the service, else from the
// stored copy of the same day and sign, else composed on the device. Holds
// no state between calls.
class DailyContentService {
public:
    // `clock` stamps the stored copies.
    DailyContentService(NetvaneApi api, std::shared_ptr<const Clock> clock);

    // The forecast of the calendar day of `date` for `sign`, with the status
    // line of its source. The service is asked every time; a forecast it
    // gives is checked, stored and returned. When fetching, checking or
    // storing fails, the stored copy of that day and sign is used, else the
    // composed forecast. The lunar fields are always the device's. Never
    // fails, and may outlive this object.
    QCoro::Task<DailyContentEnvelope> resolve(QDateTime date, std::shared_ptr<SettingsStore> store,
                                              QString sign) const;

private:
    NetvaneApi m_api;
    std::shared_ptr<const Clock> m_clock;
};

} // namespace mirava
