#pragma once

// HCT (hue, chroma, tone) colour space: CAM16 hue and chroma with CIE L* as tone,
// plus the solver that finds the sRGB colour for an HCT triple. Our own
// implementation of the Material 3 colour rules described in
// tests/data/material3_notes.md (sections 1–4). Plain C++; no QtGui.

#include "theme/color_scheme.h"

#include <array>

namespace mirava {

struct Hct {
    double hue = 0.0;    // CAM16 hue angle in degrees, [0, 360)
    double chroma = 0.0; // CAM16 chroma
    double tone = 0.0;   // CIE L*, [0, 100]
};

// HCT of an opaque sRGB colour (alpha is ignored).
Hct hctFromArgb(Argb argb);

// The sRGB colour with the requested hue and tone and the requested chroma, or,
// when that chroma is out of gamut, the most colourful in-gamut colour with that
// hue and tone. The result is always opaque.
Argb argbFromHct(double hue, double chroma, double tone);
inline Argb argbFromHct(const Hct& hct) {
    return argbFromHct(hct.hue, hct.chroma, hct.tone);
}

// The fixed CAM16 viewing conditions every conversion uses (D65 white, adapting
// luminance from L* 50, background L* 50, average surround, not discounted).
struct ViewingConditions {
    double n, aw, nbb, ncb, c, nc;
    std::array<double, 3> rgbD;
    double fl, fLRoot, z;
};
const ViewingConditions& defaultViewingConditions();

namespace color {

double linearized(double channel8bit);  // 0..255 (may be fractional) -> linear 0..100
int delinearized(double linear);        // linear 0..100 -> 0..255, rounded and clamped
double trueDelinearized(double linear); // linear 0..100 -> unrounded 0..255 scale
double yFromLstar(double lstar);
double lstarFromY(double y);
double lstarFromArgb(Argb argb);
Argb argbFromRgb(int r, int g, int b);
Argb argbFromLstar(double lstar); // the grey of that tone
double contrastRatioOfTones(double toneA, double toneB);
double sanitizeDegrees(double degrees); // wraps into [0, 360)

} // namespace color

} // namespace mirava
