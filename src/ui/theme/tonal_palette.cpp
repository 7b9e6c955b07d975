/*
 * Solves palette colours from a hue and chroma when asked, and derives a set of palettes from the
 * hue of one seed. Nothing is cached between calls; keyColor() keeps a table just for its own
 * search.
 */
#include "theme/tonal_palette.h"

#include <array>
#include <cmath>
#include <optional>

namespace mirava {

namespace {

bool isYellow(double hue) {
    return hue >= 105.0 && hue < 125.0;
}

Argb averageArgb(Argb a, Argb b) {
    const auto channel = [](Argb argb, int shift) {
        return static_cast<int>((argb >> shift) & 0xFF);
    };
    const auto avg = [&](int shift) {
        // Halves round up (the sum is non-negative).
        return static_cast<int>(std::round((channel(a, shift) + channel(b, shift)) / 2.0));
    };
    return color::argbFromRgb(avg(16), avg(8), avg(0));
}

} // namespace

TonalPalette::TonalPalette(double hue, double chroma) : m_hue(hue), m_chroma(chroma) {}

Argb TonalPalette::tone(double tone) const {
    // The comparison is exact, and the inner calls use 98 and 100, so the recursion ends after one
    // level.
    if (tone == 99.0 && isYellow(m_hue))
        return averageArgb(this->tone(98.0), this->tone(100.0));
    return argbFromHct(m_hue, m_chroma, tone);
}

Hct TonalPalette::keyColor() const {
    constexpr int pivotTone = 50;
    constexpr int toneStepSize = 1;
    constexpr double epsilon = 0.01;
    constexpr double maxChromaValue = 200.0;

    std::array<std::optional<double>, 102> cache;
    const auto maxChroma = [&](int tone) {
        // Indices stay within 0 to 100: midTone is below upperTone, and its upper neighbour is
        // read too.
        auto& slot = cache[static_cast<size_t>(tone)];
        if (!slot)
            slot = hctFromArgb(argbFromHct(m_hue, maxChromaValue, tone)).chroma;
        return *slot;
    };

    int lowerTone = 0;
    int upperTone = 100;
    while (lowerTone < upperTone) {
        const int midTone = (lowerTone + upperTone) / 2;
        const bool isAscending = maxChroma(midTone) < maxChroma(midTone + toneStepSize);
        const bool sufficientChroma = maxChroma(midTone) >= m_chroma - epsilon;
        if (sufficientChroma) {
            // If tone 50 reaches the chroma, the tie at 0 and 100 lifts lowerTone to 50, then
            // upperTone falls to it.
            if (std::abs(lowerTone - pivotTone) < std::abs(upperTone - pivotTone)) {
                upperTone = midTone;
            } else {
                // With neighbouring bounds midTone equals lowerTone, so without this exit the loop
                // would not advance.
                if (lowerTone == midTone)
                    break;
                lowerTone = midTone;
            }
        } else if (isAscending) {
            lowerTone = midTone + toneStepSize;
        } else {
            upperTone = midTone;
        }
    }
    return hctFromArgb(argbFromHct(m_hue, m_chroma, lowerTone));
}

TonalSpotPalettes tonalSpotPalettes(Argb seed) {
    const double hue = hctFromArgb(seed).hue;
    // Filled by position, in the member order of the struct.
    return TonalSpotPalettes{
        TonalPalette(hue, 36.0),
        TonalPalette(hue, 16.0),
        TonalPalette(color::sanitizeDegrees(hue + 60.0), 24.0),
        TonalPalette(hue, 6.0),
        TonalPalette(hue, 8.0),
        TonalPalette(25.0, 84.0),
    };
}

} // namespace mirava
