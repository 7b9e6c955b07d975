/*
 * Paints a tinted disc and then an icon over it, with the icon built once and reused at each
 * paint.
 */
#include "screens/today/icon_badge.h"

#include "screens/today/today_style.h"
#include "theme/mirava_theme.h"

#include <QPainter>

namespace mirava {

IconBadge::IconBadge(theme::Icon icon, int diameter, int iconSize, QWidget* parent)
    : QWidget(parent), m_icon(theme::makeIcon(icon, theme::color(theme::accent), iconSize)),
      m_iconSize(iconSize) {
    setFixedSize(diameter, diameter);
}

void IconBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(today_style::accentTint());
    p.drawEllipse(rect());
    // Half the leftover space goes on each side: a 24 icon in a 48 disc starts at 12.
    m_icon.paint(
        &p, QRect((width() - m_iconSize) / 2, (height() - m_iconSize) / 2, m_iconSize, m_iconSize));
}

} // namespace mirava
