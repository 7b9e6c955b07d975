/*
 * Draws a turning arc from a looping animation that starts when the widget is shown and stops when
 * it is hidden, so a hidden spinner asks for no repaints. Each new animation value schedules a
 * repaint, and painting derives the whole arc from that value.
 */
#include "kit/progress_spinner.h"

#include "accessibility/accessible_marks.h"
#include "theme/mirava_theme.h"

#include <QPainter>
#include <cmath>

namespace mirava {

ProgressSpinner::ProgressSpinner(int diameter, QWidget* parent)
    : QWidget(parent), m_diameter(diameter) {
    setAccessibleName(QStringLiteral("Загрузка"));
    accessibility::setRole(*this, QAccessible::ProgressBar);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(diameter, diameter);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(1400);
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

QSize ProgressSpinner::sizeHint() const {
    return {m_diameter, m_diameter};
}

void ProgressSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_animation.start();
}

void ProgressSpinner::hideEvent(QHideEvent* event) {
    m_animation.stop();
    QWidget::hideEvent(event);
}

void ProgressSpinner::paintEvent(QPaintEvent*) {
    const qreal t = m_animation.currentValue().toReal();
    const qreal stroke = qMax(2.0, m_diameter / 12.0);
    const qreal side = m_diameter - stroke;
    // The pen straddles the path, so the circle is one stroke smaller than the diameter: 48 gives
    // a stroke of 4 and a side of 44.
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    // The arc's length swings between a short and a long sweep while it turns.
    const qreal sweep = 40.0 + 230.0 * (0.5 - 0.5 * std::cos(t * 2.0 * M_PI));
    // Two whole turns per loop, with the sweep going from 40 to 270 degrees and back, make the
    // jump from 1 to 0 invisible.
    const qreal start = -t * 720.0;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(theme::color(theme::accent), stroke, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise when positive.
    p.drawArc(circle, int(start * 16), int(-sweep * 16));
}

} // namespace mirava
