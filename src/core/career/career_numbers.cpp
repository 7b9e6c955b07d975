/*
 * Converts text, floating-point and unsigned values to signed 64-bit integers, returning no value
 * instead of a wrapped or cut-off one.
 */
#include "career/career_numbers.h"

#include <cmath>
#include <limits>

namespace mirava {

std::optional<qint64> parseDecimalInteger(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype digitsFrom = 0;
    if (trimmed.startsWith(u'+') || trimmed.startsWith(u'-'))
        digitsFrom = 1;
    // Catches empty text as well as a lone sign.
    if (digitsFrom == trimmed.size())
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < trimmed.size(); ++i) {
        // Only ASCII digits pass, so "1 000", "1.5" and "+-5" are refused before the conversion.
        if (trimmed[i] < u'0' || trimmed[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    // With the form already checked, a failure here means the number is out of range.
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<qint64> roundedToInteger(double value) {
    const double rounded = std::round(value);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // The negated form also rejects NaN, for which every comparison is false. The lower limit,
    // -2^63, does fit and is accepted.
    if (!(rounded >= -limit && rounded < limit))
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

std::optional<qint64> integerWithinRange(std::uint64_t value) {
    if (value > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return static_cast<qint64>(value);
}

} // namespace mirava
