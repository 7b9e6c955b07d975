/*
 * Paints an antialiased circle that fills a widget of fixed size, and repaints only when the
 * colour really changes. It is marked as a graphic for assistive technology.
 */
#include "screens/today/color_dot.h"

#include "accessibility/accessible_marks.h"

#include <QPainter>

namespace mirava {

ColorDot::ColorDot(int diameter, QWidget* parent) : QWidget(parent) {
    accessibility::setRole(*this, QAccessible::Graphic);
    setFixedSize(diameter, diameter);
}

void ColorDot::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ColorDot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(QRectF(rect()));
}

} // namespace mirava
