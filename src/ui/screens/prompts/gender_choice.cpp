#include "screens/prompts/gender_choice.h"

#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace mirava {

namespace {

// Glyphs of the bundled Material Design Icons font (1.6.50): "gender-male"
// and "gender-female".
constexpr char32_t maleSign = 0xF29D;
constexpr char32_t femaleSign = 0xF29C;
constexpr int iconSize = 18;

QPixmap glyphPixmap(char32_t codepoint, const QColor& color, int scale) {
    QPixmap pixmap(iconSize * scale, iconSize * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    painter.setFont(theme::iconFont(iconSize));
    painter.drawText(QRect(0, 0, iconSize, iconSize), Qt::AlignCenter,
                     QString::fromUcs4(&codepoint, 1));
    return pixmap;
}

QIcon glyphIcon(char32_t codepoint) {
    const QColor color = theme::color(theme::scheme().onSurface);
    QIcon icon;
    icon.addPixmap(glyphPixmap(codepoint, color, 1));
    icon.addPixmap(glyphPixmap(codepoint, color, 2));
    return icon;
}

const QString male = u"male"_s;
const QString female = u"female"_s;

} // namespace

GenderChoice::GenderChoice(QWidget* parent)
    : SegmentedButton(QList<SegmentedOption>{{u"Мужчина"_s, glyphIcon(maleSign)},
                                             {u"Женщина"_s, glyphIcon(femaleSign)}},
                      parent) {
    setAccessibleName(u"Кто будет вашим собеседником?"_s);
    connect(this, &SegmentedButton::currentIndexChanged, this,
            [this](int index) { emit genderPicked(index == 1 ? female : male); });
}

std::optional<QString> GenderChoice::gender() const {
    if (currentIndex() < 0)
        return std::nullopt;
    return currentIndex() == 1 ? female : male;
}

void GenderChoice::setGender(const QString& gender) {
    setCurrentIndex(gender == female ? 1 : 0);
}

} // namespace mirava
