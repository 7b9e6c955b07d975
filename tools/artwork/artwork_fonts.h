#pragma once

#include <QFont>

namespace mirava::artwork {

// Adds the fonts compiled into the generator (Manrope and EB Garamond) to
// the font database; throws std::runtime_error when one can't be loaded.
void loadArtworkFonts();

// EB Garamond at `pixelSize`: numerals and ornamental letters.
QFont serifFont(qreal pixelSize);
// Manrope at `pixelSize` with the given weight and extra letter spacing.
QFont sansFont(qreal pixelSize, QFont::Weight weight, qreal letterSpacing = 0);

} // namespace mirava::artwork
