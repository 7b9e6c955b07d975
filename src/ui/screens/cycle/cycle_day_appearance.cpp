/*
 * Maps a cycle phase to colours and paints the circle they describe. Calendar cells and legend
 * dots share both functions, so a colour changed here changes in both places. The phase sets the
 * look first, and today's mark is then laid over it.
 */
#include "screens/cycle/cycle_day_appearance.h"

#include "theme/mirava_theme.h"

#include <QPainter>
#include <QPen>

namespace mirava {

namespace {

QColor withAlpha(QRgb rgb, int alpha) {
    // fromRgb ignores the alpha byte of its argument, so the opacity has to be set separately.
    QColor color = QColor::fromRgb(rgb);
    color.setAlpha(alpha);
    return color;
}

constexpr QRgb quietColor = 0xFFE5DED7;

} // namespace

CycleDayAppearance cycleDayAppearance(CyclePhase phase, bool today) {
    CycleDayAppearance look;
    look.ring = Qt::transparent;
    look.number = theme::color(theme::textPrimary);
    switch (phase) {
    case CyclePhase::menstruation:
        look.fill = QColor::fromRgb(menstruationColor);
        look.number = Qt::white;
        break;
    case CyclePhase::follicular:
    case CyclePhase::luteal:
        look.fill = withAlpha(quietColor, 10);
        break;
    case CyclePhase::fertile:
        // A plain day is almost white; a faint tint alone would hardly differ.
        look.fill = withAlpha(fertileColor, 102);
        look.ring = QColor::fromRgb(fertileRingColor);
        look.ringWidth = 1.5;
        break;
    case CyclePhase::ovulation:
        look.fill = withAlpha(ovulationColor, 51);
        look.ring = QColor::fromRgb(ovulationColor);
        break;
    }
    // Runs after the switch so that today's ring replaces a fertile or ovulation ring, while the
    // phase's fill and number colour stay.
    if (today) {
        look.ring = theme::color(theme::textPrimary);
        look.ringWidth = 1.5;
        look.bold = true;
    }
    return look;
}

void paintCycleDayCircle(QPainter& painter, const CycleDayAppearance& look, const QRectF& bounds) {
    painter.setBrush(look.fill);
    // A fully transparent ring means no ring, so no outline is drawn.
    if (look.ring.alpha() == 0)
        painter.setPen(Qt::NoPen);
    else
        painter.setPen(QPen(look.ring, look.ringWidth));
    // The pen is centred on the path, so a ring of 1.5 moves the circle in by 0.75 to stay within
    // the bounds.
    const qreal half = look.ringWidth / 2;
    painter.drawEllipse(bounds.adjusted(half, half, -half, -half));
}

} // namespace mirava
