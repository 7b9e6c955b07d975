#include "kit/progress_spinner.h"

#include "theme/mirava_theme.h"

#include <QPainter>
#include <cmath>

namespace mirava {

ProgressSpinner::ProgressSpinner(int diameter, QWidget* parent)
    : QWidget(parent), diameter_(diameter) {
    setAccessibleName(QStringLiteral("Загрузка"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(diameter, diameter);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(1400);
    animation_.setLoopCount(-1);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

QSize ProgressSpinner::sizeHint() const {
    return {diameter_, diameter_};
}

void ProgressSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    animation_.start();
}

void ProgressSpinner::hideEvent(QHideEvent* event) {
    animation_.stop();
    QWidget::hideEvent(event);
}

void ProgressSpinner::paintEvent(QPaintEvent*) {
    const qreal t = animation_.currentValue().toReal();
    const qreal stroke = qMax(2.0, diameter_ / 12.0);
    const qreal side = diameter_ - stroke;
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    // The arc's length swings between a short and a long sweep while it turns.
    const qreal sweep = 40.0 + 230.0 * (0.5 - 0.5 * std::cos(t * 2.0 * M_PI));
    const qreal start = -t * 720.0;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(theme::color(theme::accent), stroke, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawArc(circle, int(start * 16), int(-sweep * 16));
}

} // namespace mirava
