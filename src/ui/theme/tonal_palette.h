#pragma once

// Tonal palettes (notes section 5) and the tonal spot palette set (section 6).

#include "theme/hct.h"

namespace mirava {

// A palette is a hue and a chroma; each tone is solved on demand.
class TonalPalette {
public:
    TonalPalette() = default;
    TonalPalette(double hue, double chroma);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }

    // The colour at `tone` (0..100). Tone 99 of a yellow palette (hue in
    // [105, 125)) is the average of tones 98 and 100.
    Argb tone(double tone) const;

    // The key colour: the colour of this hue and chroma at the tone nearest 50
    // where that chroma is reachable (metadata; no scheme role uses it).
    Hct keyColor() const;

private:
    double m_hue = 0.0;
    double m_chroma = 0.0;
};

struct TonalSpotPalettes {
    TonalPalette primary, secondary, tertiary, neutral, neutralVariant, error;
};

// The six palettes of the "tonal spot" variant (Material 3 2021 rules) for `seed`; only the
// seed's hue matters.
TonalSpotPalettes tonalSpotPalettes(Argb seed);

} // namespace mirava
