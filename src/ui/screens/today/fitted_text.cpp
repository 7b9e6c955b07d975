/*
 * Draws a single line and works out its font size at paint time from the current width. The font
 * given to the constructor is the upper limit, so the text grows back when the widget widens. The
 * size hints measure that full font, which keeps the shrinking from feeding back into the layout.
 */
#include "screens/today/fitted_text.h"

#include "accessibility/accessible_marks.h"
#include "theme/mirava_theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace mirava {

FittedText::FittedText(const QFont& font, quint32 argb, QWidget* parent) : QWidget(parent) {
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, theme::color(argb));
    setPalette(pal);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    accessibility::setRole(*this, QAccessible::StaticText);
}

void FittedText::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    accessibility::setName(*this, text);
    updateGeometry();
    update();
}

QFont FittedText::shownFont() const {
    QFont shown = font();
    const qreal natural = QFontMetricsF(shown).horizontalAdvance(m_text);
    if (natural > width() && natural > 0) {
        // The size scales with the width: a 20 pixel font whose text needs 200 in a width of 150
        // becomes 15. The fraction is dropped and the result is kept at 1 or more, since
        // setPixelSize rejects zero.
        const qreal size = qMax<qreal>(1.0, shown.pixelSize() * width() / natural);
        shown.setPixelSize(qMax(1, int(size)));
    }
    return shown;
}

QSize FittedText::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_text), metrics.height()};
}

QSize FittedText::minimumSizeHint() const {
    return {0, QFontMetrics(font()).height()};
}

void FittedText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(shownFont());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

} // namespace mirava
