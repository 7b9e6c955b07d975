// The day's forecast as the service sends it: the body is decoded into a
// record, checked against a day and sign, and stored in the cache's text form.

#include "forecast/forecast_validation.h"
#include "forecast/netvane_daily_horoscope.h"
#include "fuzz_check.h"
#include "net/json_text.h"
#include "net/request_errors.h"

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
    const Json body = Json::parse(data, data + size, nullptr, false);
    if (body.is_discarded()) {
        return 0;
    }
    mirava::NetvaneDailyHoroscope record;
    try {
        record = mirava::NetvaneDailyHoroscope::fromJson(body);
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
