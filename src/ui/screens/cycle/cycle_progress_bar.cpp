/*
 * Paints a faint full-width track and a solid accent bar over it, whose length follows a fraction
 * fixed at construction. The fraction is clamped to 0..1, so painting needs no range check.
 */
#include "screens/cycle/cycle_progress_bar.h"

#include "theme/mirava_theme.h"

#include <QPainter>
#include <algorithm>

namespace mirava {

namespace {

constexpr int barHeight = 9;

} // namespace

CycleProgressBar::CycleProgressBar(qreal fraction, QWidget* parent)
    : QWidget(parent), m_fraction(std::clamp(fraction, 0.0, 1.0)) {
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CycleProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal radius = barHeight / 2.0;
    QColor track = theme::color(theme::accent);
    track.setAlpha(26);
    p.setBrush(track);
    p.drawRoundedRect(QRectF(rect()), radius, radius);
    // Never shorter than the bar is high, so the rounded ends stay a full circle: at width 200, a
    // fraction of 0.01 gives 2, which is raised to 9, while 0.5 gives 100.
    const qreal filled = std::max(qreal(barHeight), width() * m_fraction);
    p.setBrush(theme::color(theme::accent));
    p.drawRoundedRect(QRectF(0, 0, filled, barHeight), radius, radius);
}

} // namespace mirava
