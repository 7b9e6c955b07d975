#include "kit/editorial.h"

#include "theme/mirava_theme.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace mirava {

EditorialLabel::EditorialLabel(const QString& text, int size, QWidget* parent)
    : WrappingLabel(parent), size_(size) {
    QFont f(QStringLiteral("serif"));
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(size);
    f.setWeight(QFont::Medium);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, theme::color(theme::textPrimary));
    pal.setColor(QPalette::Text, theme::color(theme::textPrimary));
    setPalette(pal);
    setTextFormat(Qt::RichText);
    setPlainText(text);
}

void EditorialLabel::setPlainText(const QString& text) {
    plainText_ = text;
    const int lineHeight = int(std::lround(size_ * 1.08));
    setText(u"<div style=\"line-height:"_s + QString::number(lineHeight) + u"px\">"_s +
            text.toHtmlEscaped().replace(u'\n', u"<br>"_s) + u"</div>"_s);
    setAccessibleName(text);
}

EditorialLabel* editorial(const QString& text, int size, QWidget* parent) {
    return new EditorialLabel(text, size, parent);
}

} // namespace mirava
