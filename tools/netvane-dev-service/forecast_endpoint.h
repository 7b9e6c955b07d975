#pragma once

#include "http_message.h"

#include <QDate>
#include <QString>
#include <nlohmann/json_fwd.hpp>

namespace mirava {

// GET /api/mirava/horoscope/<sign>?date=YYYY-MM-DD: a complete forecast for
// that day and sign, the same on every call.
class ForecastEndpoint {
public:
    // `wrongDay` answers with the forecast of the day before, as a service
    // with a stale cache would.
    HttpResponse handle(const HttpRequest& request, const QString& sign, bool wrongDay) const;

    static nlohmann::ordered_json compose(const QString& sign, QDate day);
};

} // namespace mirava
