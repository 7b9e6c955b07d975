#include "screens/look/look_text.h"

#include "kit/wrapping_label.h"
#include "text/typography.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <cmath>

namespace mirava {

QLabel* lookBodyText(const QString& text, qreal lineHeight, QWidget* parent) {
    constexpr int size = 13;
    auto* label = new WrappingLabel(parent);
    label->setFont(theme::manropeFont(size));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    label->setPalette(pal);
    label->setTextFormat(Qt::RichText);
    const long linePixels = std::lround(size * lineHeight);
    label->setText(
        QStringLiteral("<div style=\"line-height:%1px\">").arg(linePixels) +
        withOneLetterWordsBound(text).toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) +
        QStringLiteral("</div>"));
    label->setAccessibleName(text);
    return label;
}

} // namespace mirava
