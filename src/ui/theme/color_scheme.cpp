#include "theme/color_scheme.h"

#include "theme/tonal_palette.h"

namespace mirava {

// Light scheme at contrast level 0 (notes section 7). Each role is its
// palette's colour at a fixed tone: at level 0 in light mode the contrast
// checks of the dynamic-colour rules never move a tone (the table tones already
// pass, and onPrimary & co. cannot go lighter than 100), so no contrast solving
// is needed here. Other contrast levels would need that machinery.
ColorScheme lightTonalSpotScheme(Argb seed) {
    const TonalSpotPalettes p = tonalSpotPalettes(seed);
    ColorScheme s{};

    s.primary = p.primary.tone(40);
    s.onPrimary = p.primary.tone(100);
    s.primaryContainer = p.primary.tone(90);
    s.onPrimaryContainer = p.primary.tone(30);
    s.inversePrimary = p.primary.tone(80);
    s.primaryFixed = p.primary.tone(90);
    s.primaryFixedDim = p.primary.tone(80);
    s.onPrimaryFixed = p.primary.tone(10);
    s.onPrimaryFixedVariant = p.primary.tone(30);

    s.secondary = p.secondary.tone(40);
    s.onSecondary = p.secondary.tone(100);
    s.secondaryContainer = p.secondary.tone(90);
    s.onSecondaryContainer = p.secondary.tone(30);
    s.secondaryFixed = p.secondary.tone(90);
    s.secondaryFixedDim = p.secondary.tone(80);
    s.onSecondaryFixed = p.secondary.tone(10);
    s.onSecondaryFixedVariant = p.secondary.tone(30);

    s.tertiary = p.tertiary.tone(40);
    s.onTertiary = p.tertiary.tone(100);
    s.tertiaryContainer = p.tertiary.tone(90);
    s.onTertiaryContainer = p.tertiary.tone(30);
    s.tertiaryFixed = p.tertiary.tone(90);
    s.tertiaryFixedDim = p.tertiary.tone(80);
    s.onTertiaryFixed = p.tertiary.tone(10);
    s.onTertiaryFixedVariant = p.tertiary.tone(30);

    s.error = p.error.tone(40);
    s.onError = p.error.tone(100);
    s.errorContainer = p.error.tone(90);
    s.onErrorContainer = p.error.tone(30);

    s.background = p.neutral.tone(98);
    s.onBackground = p.neutral.tone(10);
    s.surface = p.neutral.tone(98);
    s.onSurface = p.neutral.tone(10);
    s.surfaceVariant = p.neutralVariant.tone(90);
    s.onSurfaceVariant = p.neutralVariant.tone(30);

    s.surfaceDim = p.neutral.tone(87);
    s.surfaceBright = p.neutral.tone(98);
    s.surfaceContainerLowest = p.neutral.tone(100);
    s.surfaceContainerLow = p.neutral.tone(96);
    s.surfaceContainer = p.neutral.tone(94);
    s.surfaceContainerHigh = p.neutral.tone(92);
    s.surfaceContainerHighest = p.neutral.tone(90);

    s.inverseSurface = p.neutral.tone(20);
    s.inverseOnSurface = p.neutral.tone(95);
    s.outline = p.neutralVariant.tone(50);
    s.outlineVariant = p.neutralVariant.tone(80);
    s.shadow = p.neutral.tone(0);
    s.scrim = p.neutral.tone(0);
    s.surfaceTint = p.primary.tone(40);
    return s;
}

} // namespace mirava
