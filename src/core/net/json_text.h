#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace mirava {

// Lenient readers shared by the records that come from JSON.

// The text form of a value: strings as they are, numbers as they were
// written (7 reads "7", 7.0 reads "7.0"), "true"/"false", objects and arrays
// as their compact JSON text; null reads `fallback`.
QString jsonTextForm(const nlohmann::ordered_json& value, const QString& fallback = {});

// The text form of `object[key]`; a missing member, or an `object` that is
// not an object, reads `fallback`.
QString jsonTextMember(const nlohmann::ordered_json& object, std::string_view key,
                       const QString& fallback = {});

// A number truncated toward zero (7.9 reads 7, -7.9 reads -7). Any other kind
// of value, or a number outside the 64-bit range, throws FormatError.
qint64 jsonTruncatedInteger(const nlohmann::ordered_json& value);

// `object[key]` read as by jsonTruncatedInteger; missing or null reads
// `fallback`.
qint64 jsonIntegerMember(const nlohmann::ordered_json& object, std::string_view key,
                         qint64 fallback);

// Parses `text` as JSON; nothing when it does not parse, is not an object or
// nests deeper than maxJsonNesting.
std::optional<nlohmann::ordered_json> parseJsonObject(const QString& text);

} // namespace mirava
