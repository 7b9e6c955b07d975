#pragma once

#include <QFont>
#include <QString>

namespace mirava::theme {

inline constexpr char kManropeFamily[] = "Manrope";
// The serif of headlines and large numbers: Noto Serif Display, bundled in
// its Medium (500) face only (drawn for large sizes, with lining figures).
// Systems that read the font's legacy names list that face as a family of
// its own, hence the second name.
inline constexpr char kSerifFamily[] = "Noto Serif Display";
inline constexpr char kSerifLegacyFamily[] = "Noto Serif Display Medium";

// Adds Manrope (Regular, Medium, SemiBold, Bold, ExtraBold) and Noto Serif
// Display Medium from the resources (:/fonts) to the application font
// database. Needs a QGuiApplication; safe to call more than once (the fonts
// are added on the first call only). Returns whether every font was added.
bool registerApplicationFonts();

// Manrope at `pixelSize` logical pixels (the design sizes are logical
// pixels, so they go through QFont::setPixelSize and follow the screen's scale;
// fractional sizes are rounded). Weights map to the bundled files: Normal →
// Regular, Medium, DemiBold → SemiBold, Bold, ExtraBold; lighter weights fall
// back to Regular and Black to ExtraBold.
QFont manropeFont(qreal pixelSize, QFont::Weight weight = QFont::Normal);

// The bundled serif at `pixelSize` logical pixels in its medium (500) weight,
// for every headline and large number.
QFont serifFont(qreal pixelSize);

// The Material 3 type scale set in Manrope (sizes in logical pixels).
enum class TextStyle {
    DisplayLarge,   // 57 / Regular
    DisplayMedium,  // 45 / Regular
    DisplaySmall,   // 36 / Regular
    HeadlineLarge,  // 32 / Regular
    HeadlineMedium, // 28 / Regular
    HeadlineSmall,  // 24 / Regular
    TitleLarge,     // 22 / Regular
    TitleMedium,    // 16 / Medium
    TitleSmall,     // 14 / Medium
    BodyLarge,      // 16 / Regular
    BodyMedium,     // 14 / Regular
    BodySmall,      // 12 / Regular
    LabelLarge,     // 14 / Medium
    LabelMedium,    // 12 / Medium
    LabelSmall,     // 11 / Medium
};
QFont textStyleFont(TextStyle style);

} // namespace mirava::theme
