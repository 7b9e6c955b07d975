#include "screens/today/body_text.h"

#include "text/typography.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace mirava {

BodyText::BodyText(int pixelSize, quint32 argb, qreal lineHeight, QWidget* parent)
    : WrappingLabel(parent), lineHeightPx_(int(std::lround(pixelSize * lineHeight))) {
    setFont(theme::manropeFont(pixelSize));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, theme::color(argb));
    setPalette(pal);
    setTextFormat(lineHeightPx_ > 0 ? Qt::RichText : Qt::PlainText);
}

void BodyText::setPlainText(const QString& text) {
    if (shown_ && text == plainText_)
        return;
    shown_ = true;
    plainText_ = text;
    const QString shown = withOneLetterWordsBound(text);
    if (lineHeightPx_ > 0)
        setText(u"<div style=\"line-height:"_s + QString::number(lineHeightPx_) + u"px\">"_s +
                shown.toHtmlEscaped().replace(u'\n', u"<br>"_s) + u"</div>"_s);
    else
        setText(shown);
    setAccessibleName(text);
}

BodyText* greyText(int pixelSize, qreal lineHeight) {
    return new BodyText(pixelSize, theme::textSecondary, lineHeight);
}

} // namespace mirava
