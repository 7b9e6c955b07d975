/*
 * Draws a fixed-size score ring for a compatibility result. setResult stores the score and label,
 * rebuilds the accessible name from both and schedules a repaint; paintEvent then draws from those
 * stored values alone. The order of painting matters: the faint full track goes first, the accent
 * arc over it, then the two texts inside.
 */
#include "screens/compatibility/compatibility_ring.h"

#include "accessibility/accessible_marks.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QPainter>

namespace mirava {

namespace {

constexpr int side = 146;
constexpr qreal stroke = 9;

} // namespace

CompatibilityRing::CompatibilityRing(QWidget* parent) : QWidget(parent) {
    accessibility::setRole(*this, QAccessible::Graphic);
    setFixedSize(side, side);
}

void CompatibilityRing::setResult(int score, const QString& label) {
    m_score = score;
    m_label = label;
    accessibility::setName(*this, QString::number(score) + QStringLiteral("%, ") + label);
    update();
}

void CompatibilityRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the circle moves in by half the stroke (4.5) to keep the
    // outer edge from being clipped.
    const qreal half = stroke / 2;
    const QRectF circle = QRectF(rect()).adjusted(half, half, -half, -half);
    QColor track = theme::color(theme::accent);
    track.setAlpha(28);
    p.setPen(QPen(track, stroke));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    // The sweep is clamped to 0–100 and negated to run clockwise: a score of 75 gives -4320
    // sixteenths, or -270°.
    p.setPen(QPen(theme::color(theme::accent), stroke, Qt::SolidLine, Qt::RoundCap));
    // Clockwise from the top; Qt counts sixteenths of a degree anticlockwise.
    p.drawArc(circle, 90 * 16, -qRound(360 * 16 * qBound(0, m_score, 100) / 100.0));

    p.setFont(theme::serifFont(40));
    p.setPen(theme::color(theme::textPrimary));
    p.drawText(QRectF(0, 30, side, 56), Qt::AlignCenter, QString::number(m_score) + u'%');

    QFont caps = theme::manropeFont(10, QFont::Bold);
    caps.setLetterSpacing(QFont::AbsoluteSpacing, 1.05);
    p.setFont(caps);
    p.setPen(theme::color(theme::accent));
    p.drawText(QRectF(14, 88, side - 28, 20), Qt::AlignCenter, m_label);
}

} // namespace mirava
