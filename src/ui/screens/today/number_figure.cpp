/*
 * Positions two widgets by hand instead of through a layout, choosing between side by side and
 * stacked. Both heightForWidth and placeChildren ask meaningBesideAt, so the height reported to
 * the outer layout matches the arrangement used at that width.
 */
#include "screens/today/number_figure.h"

#include "kit/clamped_text.h"

#include <QFontMetrics>
#include <QLabel>

namespace mirava {

// Both widgets become children of this one, which then deletes them.
NumberFigure::NumberFigure(QLabel* number, ClampedText* meaning, QWidget* parent)
    : QWidget(parent), m_number(number), m_meaning(meaning) {
    m_number->setParent(this);
    m_meaning->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// A changed text may need another height, hence updateGeometry. The children are also placed
// directly, because no resize event comes if the size stays the same.
void NumberFigure::refresh() {
    updateGeometry();
    placeChildren();
}

bool NumberFigure::meaningBesideAt(int width) const {
    const QFontMetrics metrics(m_meaning->font());
    int widestWord = 0;
    for (const QString& word : m_meaning->text().split(u' ', Qt::SkipEmptyParts))
        widestWord = qMax(widestWord, metrics.horizontalAdvance(word));
    // At width 200 with a number 60 wide, 132 is left after the gap of 8, so a longest word of 132
    // still fits beside it and one of 133 goes below.
    return widestWord <= width - m_number->sizeHint().width() - gap;
}

int NumberFigure::heightForWidth(int width) const {
    const QSize number = m_number->sizeHint();
    if (meaningBesideAt(width))
        return qMax(number.height(), m_meaning->heightForWidth(width - number.width() - gap));
    return number.height() + gap + m_meaning->heightForWidth(width);
}

QSize NumberFigure::sizeHint() const {
    // A nominal width for the hint; the height for the real width comes from heightForWidth.
    constexpr int width = 200;
    return {width, heightForWidth(width)};
}

QSize NumberFigure::minimumSizeHint() const {
    return {m_number->sizeHint().width(), 0};
}

void NumberFigure::resizeEvent(QResizeEvent*) {
    placeChildren();
}

// The number keeps its natural size at the top left; the meaning stands
// centred beside it or fills the width under it.
void NumberFigure::placeChildren() {
    const QSize number = m_number->sizeHint();
    m_number->setGeometry(0, 0, number.width(), number.height());
    if (meaningBesideAt(width())) {
        const int meaningWidth = qMax(0, width() - number.width() - gap);
        const int meaningHeight = m_meaning->heightForWidth(meaningWidth);
        // Centres the meaning vertically: a height of 40 in 80 starts at 20. A meaning taller than
        // the widget starts at 0 rather than above it.
        m_meaning->setGeometry(number.width() + gap, qMax(0, (height() - meaningHeight) / 2),
                               meaningWidth, meaningHeight);
    } else {
        m_meaning->setGeometry(0, number.height() + gap, width(),
                               m_meaning->heightForWidth(width()));
    }
}

} // namespace mirava
