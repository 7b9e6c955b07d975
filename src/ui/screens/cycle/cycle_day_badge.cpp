/*
 * Paints the cycle day's number inside a tinted, ringed circle. The day is fixed at construction,
 * where it also forms the accessible name, so another day needs a new badge.
 */
#include "screens/cycle/cycle_day_badge.h"

#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QPainter>

namespace mirava {

namespace {

constexpr int side = 72;
constexpr qreal ringWidth = 6;

} // namespace

CycleDayBadge::CycleDayBadge(int cycleDay, QWidget* parent)
    : QWidget(parent), m_cycleDay(cycleDay) {
    setFixedSize(side, side);
    setAccessibleName(QString::number(cycleDay) + QStringLiteral("-й день цикла"));
}

void CycleDayBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tint = theme::color(theme::accent);
    tint.setAlpha(20);
    QColor ring = theme::color(theme::accent);
    ring.setAlpha(56);
    // Half the ring's width, 3, keeps the stroke inside the widget; the path is then 66 across.
    // The fill reaches that path, so the ring's translucent inner half lies over the tint.
    const qreal half = ringWidth / 2;
    const QRectF circle = QRectF(rect()).adjusted(half, half, -half, -half);
    p.setBrush(tint);
    p.setPen(QPen(ring, ringWidth));
    p.drawEllipse(circle);

    p.setFont(theme::serifFont(28));
    p.setPen(theme::color(theme::accent));
    p.drawText(rect(), Qt::AlignCenter, QString::number(m_cycleDay));
}

} // namespace mirava
