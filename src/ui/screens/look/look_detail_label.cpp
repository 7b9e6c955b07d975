/*
 * Sets the font, colour and plain-text format once at construction; the text is shown as given, so
 * upper case is not enforced here.
 */
#include "screens/look/look_detail_label.h"

#include "theme/fonts.h"
#include "theme/mirava_theme.h"

namespace mirava {

LookDetailLabel::LookDetailLabel(const QString& label, QWidget* parent) : QLabel(label, parent) {
    QFont font = theme::manropeFont(10, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, theme::color(theme::textPrimary));
    setPalette(pal);
    setTextFormat(Qt::PlainText);
}

} // namespace mirava
