// The day's forecast as the service sends it: the body of a 200 answer is
// decoded into a record, checked against a day and sign, and stored in the
// cache's text form.

#include "forecast/forecast_validation.h"
#include "forecast/netvane_daily_horoscope.h"
#include "fuzz_check.h"
#include "net/http_request.h"
#include "net/json_text.h"
#include "net/request_errors.h"
#include "netvane/netvane_api.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

using mirava::fuzz::check;

namespace {

using Json = nlohmann::ordered_json;

// The record written as the cache writes it and read back as the cache reads it.
std::optional<mirava::NetvaneDailyHoroscope>
throughCacheText(const mirava::NetvaneDailyHoroscope& record) {
    const QString text = QString::fromStdString(
        record.toJson().dump(-1, ' ', false, Json::error_handler_t::replace));
    const std::optional<Json> object = mirava::parseJsonObject(text);
    if (!object) {
        return std::nullopt;
    }
    return mirava::NetvaneDailyHoroscope::fromJson(*object);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mirava::HttpResponse response;
    response.statusCode = 200;
    response.body = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    mirava::NetvaneDailyHoroscope record;
    try {
        record = mirava::NetvaneDailyHoroscope::fromJson(mirava::NetvaneApi::decode(response));
    } catch (const mirava::FormatError&) {
        return 0;
    }

    check(throughCacheText(record) == record, "a stored forecast reads back unchanged");

    const bool valid = mirava::isValidDailyContent(record, record.date, record.sign);
    try {
        mirava::validate(record, record.date, record.sign);
        check(valid, "validate accepts only what isValidDailyContent accepts");
        check(record.number >= 1 && record.number <= 9, "an accepted number is 1 to 9");
        check(record.energy >= 1 && record.energy <= 100, "an accepted energy is 1 to 100");
    } catch (const mirava::DailyContentValidationError& error) {
        check(!valid, "validate refuses only what isValidDailyContent refuses");
        check(error.code() == QStringLiteral("stale_or_incomplete_daily_content"),
              "a refusal carries its code");
    }
    check(!mirava::isValidDailyContent(record, record.date + u'x', record.sign),
          "a forecast of another day is refused");
    return 0;
}
