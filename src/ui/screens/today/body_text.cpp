#include "screens/today/body_text.h"

#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace mirava {

BodyText::BodyText(int pixelSize, quint32 argb, qreal lineHeight, QWidget* parent)
    : WrappingLabel(parent), m_lineHeightPx(int(std::lround(pixelSize * lineHeight))) {
    setFont(theme::manropeFont(pixelSize));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, theme::color(argb));
    setPalette(pal);
    setTextFormat(m_lineHeightPx > 0 ? Qt::RichText : Qt::PlainText);
}

void BodyText::setPlainText(const QString& text) {
    if (m_shown && text == m_plainText)
        return;
    m_shown = true;
    m_plainText = text;
    if (m_lineHeightPx > 0)
        setText(u"<div style=\"line-height:"_s + QString::number(m_lineHeightPx) + u"px\">"_s +
                text.toHtmlEscaped().replace(u'\n', u"<br>"_s) + u"</div>"_s);
    else
        setText(text);
    setAccessibleName(text);
}

BodyText* greyText(int pixelSize, qreal lineHeight) {
    return new BodyText(pixelSize, theme::textSecondary, lineHeight);
}

} // namespace mirava
