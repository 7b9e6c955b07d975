/*
 * Shows wrapped text in one of two ways, depending on the line height: rich text with spaced lines
 * when it is positive, plain text otherwise. The text as written is kept apart from the typeset
 * form on screen.
 */
#include "screens/today/body_text.h"

#include "accessibility/accessible_marks.h"
#include "kit/line_height.h"
#include "text/typography.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

namespace mirava {

BodyText::BodyText(int pixelSize, quint32 argb, qreal lineHeight, QWidget* parent)
    : WrappingLabel(parent), m_lineHeight(lineHeight) {
    setFont(theme::manropeFont(pixelSize));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, theme::color(argb));
    setPalette(pal);
    setTextFormat(m_lineHeight > 0 ? Qt::RichText : Qt::PlainText);
}

void BodyText::setPlainText(const QString& text) {
    // Skips the work for unchanged text. m_shown lets the very first call through even when the
    // text is empty and so equals the initial m_plainText.
    if (m_shown && text == m_plainText)
        return;
    m_shown = true;
    m_plainText = text;
    const QString shown = withOneLetterWordsBound(text);
    if (m_lineHeight > 0)
        showLineSpaced(this, shown, m_lineHeight);
    else
        setText(shown);
    accessibility::setName(*this, text);
}

BodyText* greyText(int pixelSize, qreal lineHeight) {
    return new BodyText(pixelSize, theme::textSecondary, lineHeight);
}

} // namespace mirava
