#pragma once

#include "theme/color_scheme.h"

#include <QColor>

namespace mirava::theme {

inline constexpr Argb seed = 0xFF7A3045;    // deep wine red, also the accent
inline constexpr Argb surface = 0xFFF6F2ED; // warm off-white: surface and window background
inline constexpr Argb textPrimary = 0xFF171717;
inline constexpr Argb textSecondary = 0xFF6F6B67;
inline constexpr Argb accent = 0xFF7A3045;
inline constexpr Argb cardBorder = 0xFFE5DED7;

// The application's scheme: tonal spot from `seed` with `surface` overridden.
const ColorScheme& scheme();

inline QColor color(Argb argb) {
    return QColor::fromRgba(argb);
}

} // namespace mirava::theme
