#include "forecast/daily_horoscope_request.h"

#include "forecast/date_key.h"
#include "net/url_encoding.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace mirava {

QString dailyHoroscopePath(const QString& sign, QDate date) {
    // "." and ".." would be resolved as dot segments, even percent-encoded,
    // and lead out of the forecast path.
    if (sign == u"." || sign == u"..") {
        throw std::invalid_argument("A sign id can't be a dot segment");
    }
    const QList<std::pair<QString, QString>> query{{QStringLiteral("date"), dateKey(date)}};
    return QString::fromUtf16(netvane_paths::horoscopePrefix) + pathSegment(sign) + u'?' +
           queryString(query);
}

QCoro::Task<NetvaneDailyHoroscope> dailyHoroscope(NetvaneApi api, QString sign, QDate date) {
    const QString path = dailyHoroscopePath(sign, date);
    const nlohmann::ordered_json object = co_await api.get(path);
    co_return NetvaneDailyHoroscope::fromJson(object);
}

} // namespace mirava
