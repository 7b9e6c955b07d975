/*
 * Reads text and whole numbers out of parsed JSON, and parses JSON objects from text. The member
 * readers share one lookup, which gives null for a missing key, and then use the same conversions
 * as the readers for a single value. Absent data becomes a fallback or nullopt, while a number of
 * the wrong kind or range throws FormatError.
 */
#include "net/json_text.h"

#include "net/json_nesting.h"
#include "net/request_errors.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace mirava {
namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The pointer refers into `object`, so it must not be used after `object` is changed or destroyed.
const nlohmann::ordered_json* member(const nlohmann::ordered_json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

qint64 truncatedInteger(const nlohmann::ordered_json& value, const QString& subject) {
    if (value.is_number_integer()) {
        // Values above 2^63 - 1 are stored as unsigned; without this check 9223372036854775808
        // would convert to a negative number.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
            throw FormatError(subject + QStringLiteral(" is out of range"));
        }
        return value.get<qint64>();
    }
    if (value.is_number_float()) {
        const double truncated = std::trunc(value.get<double>());
        // 2^63 is exactly representable; anything at or beyond it doesn't fit.
        constexpr double limit = 9223372036854775808.0;
        // Written as a negated range test so that NaN, which fails every comparison, is rejected
        // too. -2^63 itself still fits.
        if (!(truncated >= -limit && truncated < limit)) {
            throw FormatError(subject + QStringLiteral(" is out of range"));
        }
        return static_cast<qint64>(truncated);
    }
    throw FormatError(subject + QStringLiteral(" is not a number"));
}

} // namespace

QString jsonTextForm(const nlohmann::ordered_json& value, const QString& fallback) {
    if (value.is_null()) {
        return fallback;
    }
    if (value.is_string()) {
        return fromUtf8(value.get_ref<const std::string&>());
    }
    // With the replace handler, invalid UTF-8 inside a string becomes a replacement character; the
    // default handler would throw.
    return fromUtf8(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

QString jsonTextMember(const nlohmann::ordered_json& object, std::string_view key,
                       const QString& fallback) {
    const nlohmann::ordered_json* value = member(object, key);
    return value ? jsonTextForm(*value, fallback) : fallback;
}

qint64 jsonTruncatedInteger(const nlohmann::ordered_json& value) {
    return truncatedInteger(value, QStringLiteral("Value"));
}

qint64 jsonIntegerMember(const nlohmann::ordered_json& object, std::string_view key,
                         qint64 fallback) {
    const nlohmann::ordered_json* value = member(object, key);
    if (!value || value->is_null()) {
        return fallback;
    }
    const QString name = QString::fromUtf8(key.data(), qsizetype(key.size()));
    return truncatedInteger(*value, QStringLiteral("Member \"%1\"").arg(name));
}

std::optional<nlohmann::ordered_json> parseJsonObject(const QString& text) {
    const std::string utf8 = text.toStdString();
    // Must come before the parse, so that no deeply nested value is ever built.
    if (!isJsonNestingWithinLimit(utf8)) {
        return std::nullopt;
    }
    // With exceptions off, a syntax error yields a discarded value, which fails the object test
    // below.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(utf8, nullptr, false);
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

} // namespace mirava
