#include "theme/color_scheme.h"

namespace mirava {

// Provisional: the tonal spot scheme of 0xFF7A3045 (from the reference vectors),
// returned for every seed until the HCT implementation lands.
ColorScheme lightTonalSpotScheme(Argb)
{
    ColorScheme s{};
    s.primary = 0xFF8D4A5A; s.onPrimary = 0xFFFFFFFF; s.primaryContainer = 0xFFFFD9DF;
    s.onPrimaryContainer = 0xFF713343; s.inversePrimary = 0xFFFFB1C2;
    s.primaryFixed = 0xFFFFD9DF; s.primaryFixedDim = 0xFFFFB1C2; s.onPrimaryFixed = 0xFF3A0719;
    s.onPrimaryFixedVariant = 0xFF713343;
    s.secondary = 0xFF75565C; s.onSecondary = 0xFFFFFFFF; s.secondaryContainer = 0xFFFFD9DF;
    s.onSecondaryContainer = 0xFF5B3F45; s.secondaryFixed = 0xFFFFD9DF; s.secondaryFixedDim = 0xFFE4BDC4;
    s.onSecondaryFixed = 0xFF2B151A; s.onSecondaryFixedVariant = 0xFF5B3F45;
    s.tertiary = 0xFF7A5733; s.onTertiary = 0xFFFFFFFF; s.tertiaryContainer = 0xFFFFDCBD;
    s.onTertiaryContainer = 0xFF60401D; s.tertiaryFixed = 0xFFFFDCBD; s.tertiaryFixedDim = 0xFFECBE91;
    s.onTertiaryFixed = 0xFF2C1600; s.onTertiaryFixedVariant = 0xFF60401D;
    s.error = 0xFFBA1A1A; s.onError = 0xFFFFFFFF; s.errorContainer = 0xFFFFDAD6; s.onErrorContainer = 0xFF93000A;
    s.background = 0xFFFFF8F7; s.onBackground = 0xFF22191B; s.surface = 0xFFFFF8F7; s.onSurface = 0xFF22191B;
    s.surfaceVariant = 0xFFF3DDE0; s.onSurfaceVariant = 0xFF524346; s.surfaceDim = 0xFFE7D6D8;
    s.surfaceBright = 0xFFFFF8F7; s.surfaceContainerLowest = 0xFFFFFFFF; s.surfaceContainerLow = 0xFFFFF0F1;
    s.surfaceContainer = 0xFFFBEAEC; s.surfaceContainerHigh = 0xFFF5E4E6; s.surfaceContainerHighest = 0xFFEFDEE0;
    s.inverseSurface = 0xFF382E30; s.inverseOnSurface = 0xFFFEEDEE; s.outline = 0xFF847375;
    s.outlineVariant = 0xFFD6C2C4; s.shadow = 0xFF000000; s.scrim = 0xFF000000; s.surfaceTint = 0xFF8D4A5A;
    return s;
}

} // namespace mirava
