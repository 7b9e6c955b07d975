/*
 * Builds a styled text label for the prompts, setting font, colour and accessible name in one
 * place.
 */
#include "screens/prompts/plain_label.h"

#include "theme/fonts.h"
#include "theme/mirava_theme.h"

namespace mirava {

QLabel* plainLabel(const QString& text, int pixelSize, quint32 argb, QFont::Weight weight,
                   QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Without this Qt guesses the format, and text that looks like markup would be rendered
    // instead of shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(theme::manropeFont(pixelSize, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme::color(argb));
    label->setPalette(palette);
    label->setAccessibleName(text);
    return label;
}

} // namespace mirava
