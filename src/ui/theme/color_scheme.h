#pragma once

#include <QtGlobal>

namespace mirava {

using Argb = quint32;

// Colour roles of a Material 3 light scheme, as 32-bit ARGB.
struct ColorScheme {
    Argb primary, onPrimary, primaryContainer, onPrimaryContainer, inversePrimary;
    Argb primaryFixed, primaryFixedDim, onPrimaryFixed, onPrimaryFixedVariant;
    Argb secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    Argb secondaryFixed, secondaryFixedDim, onSecondaryFixed, onSecondaryFixedVariant;
    Argb tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    Argb tertiaryFixed, tertiaryFixedDim, onTertiaryFixed, onTertiaryFixedVariant;
    Argb error, onError, errorContainer, onErrorContainer;
    Argb background, onBackground, surface, onSurface, surfaceVariant, onSurfaceVariant;
    Argb surfaceDim, surfaceBright, surfaceContainerLowest, surfaceContainerLow;
    Argb surfaceContainer, surfaceContainerHigh, surfaceContainerHighest;
    Argb inverseSurface, inverseOnSurface, outline, outlineVariant, shadow, scrim, surfaceTint;
};

// The light "tonal spot" scheme (contrast 0) generated from `seed`.
ColorScheme lightTonalSpotScheme(Argb seed);

} // namespace mirava
