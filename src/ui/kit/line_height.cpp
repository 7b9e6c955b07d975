/*
 * Gives labels an exact line height through rich text, and works out the margins that keep tall
 * glyphs from being cut. Both use the same rounded pixel height, so the margins match the lines
 * shown.
 */
#include "kit/line_height.h"

#include <QFontMetricsF>
#include <QLabel>
#include <cmath>

using namespace Qt::StringLiterals;

namespace mirava {

namespace {

// Where a fixed line puts its baseline, as a share of the line's height.
constexpr qreal baselineShare = 0.8;

} // namespace

int lineHeightPixels(int pixelSize, qreal multiple) {
    return int(std::lround(pixelSize * multiple));
}

QString lineSpacedRichText(const QString& plainText, int pixelSize, qreal multiple) {
    // Escaping comes before the line breaks are replaced; the other way round the <br> tags would
    // show as text.
    return u"<div style=\"line-height:"_s + QString::number(lineHeightPixels(pixelSize, multiple)) +
           u"px; -qt-line-height-type:fixed\">"_s +
           plainText.toHtmlEscaped().replace(u'\n', u"<br>"_s) + u"</div>"_s;
}

QMargins lineSpacingOverflow(const QFont& font, qreal multiple) {
    const QFontMetricsF metrics(font);
    const qreal line = lineHeightPixels(font.pixelSize(), multiple);
    // A 30 px font at 1.08 has 32 px lines with the baseline at 25.6, so an ascent of 30 needs 5
    // px above. A font that fits gives a negative number, raised to 0 below.
    const int above = int(std::ceil(metrics.ascent() - baselineShare * line));
    const int below = int(std::ceil(metrics.descent() - (1 - baselineShare) * line));
    return {0, qMax(0, above), 0, qMax(0, below)};
}

void showLineSpaced(QLabel* label, const QString& plainText, qreal multiple) {
    label->setTextFormat(Qt::RichText);
    // The font must be set in pixels beforehand; pixelSize() is -1 for one set in points.
    label->setContentsMargins(lineSpacingOverflow(label->font(), multiple));
    label->setText(lineSpacedRichText(plainText, label->font().pixelSize(), multiple));
}

} // namespace mirava
