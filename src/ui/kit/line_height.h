#pragma once

#include <QMargins>
#include <QString>

class QFont;
class QLabel;

namespace mirava {

// The distance between the baselines of two lines of text of `pixelSize`
// whose line height is given as `multiple` times the size (1.45 at 14 px: 20).
int lineHeightPixels(int pixelSize, qreal multiple);

// `plainText` as rich text with its lines exactly lineHeightPixels(pixelSize,
// multiple) apart. Rich text reads a percentage line height as a share of the
// font's own line spacing and a pixel one as a minimum (a tall font keeps its
// wider spacing), so the height is set in pixels and marked fixed. The text is
// escaped; its line breaks stay line breaks.
QString lineSpacedRichText(const QString& plainText, int pixelSize, qreal multiple);

// Fixed lines put the baseline four fifths down each line; a font whose
// ascent or descent reaches beyond its line needs this much room above the
// first line and below the last so that no glyph is cut.
QMargins lineSpacingOverflow(const QFont& font, qreal multiple);

// Shows `plainText` in `label` (whose font is set) with lines `multiple` times
// the font's pixel size apart, with room for the glyphs that reach beyond.
void showLineSpaced(QLabel* label, const QString& plainText, qreal multiple);

} // namespace mirava
