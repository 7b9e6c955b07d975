#include "screens/today/number_figure.h"

#include "screens/today/clamped_text.h"

#include <QFontMetrics>
#include <QLabel>

namespace mirava {

NumberFigure::NumberFigure(QLabel* number, ClampedText* meaning, QWidget* parent)
    : QWidget(parent), number_(number), meaning_(meaning) {
    number_->setParent(this);
    meaning_->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void NumberFigure::refresh() {
    updateGeometry();
    placeChildren();
}

bool NumberFigure::meaningBesideAt(int width) const {
    const QFontMetrics metrics(meaning_->font());
    int widestWord = 0;
    for (const QString& word : meaning_->text().split(u' ', Qt::SkipEmptyParts))
        widestWord = qMax(widestWord, metrics.horizontalAdvance(word));
    return widestWord <= width - number_->sizeHint().width() - gap;
}

int NumberFigure::heightForWidth(int width) const {
    const QSize number = number_->sizeHint();
    if (meaningBesideAt(width))
        return qMax(number.height(), meaning_->heightForWidth(width - number.width() - gap));
    return number.height() + gap + meaning_->heightForWidth(width);
}

QSize NumberFigure::sizeHint() const {
    constexpr int width = 200;
    return {width, heightForWidth(width)};
}

QSize NumberFigure::minimumSizeHint() const {
    return {number_->sizeHint().width(), 0};
}

void NumberFigure::resizeEvent(QResizeEvent*) {
    placeChildren();
}

// The number keeps its natural size at the top left; the meaning stands
// centred beside it or fills the width under it.
void NumberFigure::placeChildren() {
    const QSize number = number_->sizeHint();
    number_->setGeometry(0, 0, number.width(), number.height());
    if (meaningBesideAt(width())) {
        const int meaningWidth = qMax(0, width() - number.width() - gap);
        const int meaningHeight = meaning_->heightForWidth(meaningWidth);
        meaning_->setGeometry(number.width() + gap, qMax(0, (height() - meaningHeight) / 2),
                              meaningWidth, meaningHeight);
    } else {
        meaning_->setGeometry(0, number.height() + gap, width(), meaning_->heightForWidth(width()));
    }
}

} // namespace mirava
