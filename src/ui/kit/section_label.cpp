/*
 * Sets up a label's font, colour and accessible role once, at construction; painting is left to
 * QLabel.
 */
#include "kit/section_label.h"

#include "accessibility/accessible_marks.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

namespace mirava {

SectionLabel::SectionLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    QFont f = theme::manropeFont(10, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.05);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, theme::color(theme::accent));
    setPalette(pal);
    // Without this, QLabel would guess the format and could render text containing tags as rich
    // text.
    setTextFormat(Qt::PlainText);
    accessibility::setRole(*this, QAccessible::Heading);
}

} // namespace mirava
