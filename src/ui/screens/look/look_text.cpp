/*
 * Makes a wrapping label whose shown text is typeset while its accessible name stays untouched.
 */
#include "screens/look/look_text.h"

#include "kit/line_height.h"
#include "kit/wrapping_label.h"
#include "text/typography.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

namespace mirava {

QLabel* lookBodyText(const QString& text, qreal lineHeight, QWidget* parent) {
    constexpr int size = 13;
    auto* label = new WrappingLabel(parent);
    label->setFont(theme::manropeFont(size));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    label->setPalette(pal);
    showLineSpaced(label, withOneLetterWordsBound(text), lineHeight);
    label->setAccessibleName(text);
    return label;
}

} // namespace mirava
