#include "screens/today/body_text.h"

#include "kit/line_height.h"
#include "text/typography.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

namespace mirava {

BodyText::BodyText(int pixelSize, quint32 argb, qreal lineHeight, QWidget* parent)
    : WrappingLabel(parent), lineHeight_(lineHeight) {
    setFont(theme::manropeFont(pixelSize));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, theme::color(argb));
    setPalette(pal);
    setTextFormat(lineHeight_ > 0 ? Qt::RichText : Qt::PlainText);
}

void BodyText::setPlainText(const QString& text) {
    if (shown_ && text == plainText_)
        return;
    shown_ = true;
    plainText_ = text;
    const QString shown = withOneLetterWordsBound(text);
    if (lineHeight_ > 0)
        showLineSpaced(this, shown, lineHeight_);
    else
        setText(shown);
    setAccessibleName(text);
}

BodyText* greyText(int pixelSize, qreal lineHeight) {
    return new BodyText(pixelSize, theme::textSecondary, lineHeight);
}

} // namespace mirava
