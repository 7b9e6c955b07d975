#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <optional>

namespace mirava {

// The decimal integer written in `text`: an optional sign and digits only,
// surrounding white space allowed; none for anything else or a value beyond
// 64 bits.
std::optional<qint64> parseDecimalInteger(const QString& text);

// `value` rounded to the nearest integer, halves away from zero; none when
// the result does not fit in 64 bits.
std::optional<qint64> roundedToInteger(double value);

// `value` when it fits in a signed 64-bit integer.
std::optional<qint64> integerWithinRange(std::uint64_t value);

} // namespace mirava
