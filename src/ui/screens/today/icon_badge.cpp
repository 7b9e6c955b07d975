#include "screens/today/icon_badge.h"

#include "screens/today/today_style.h"
#include "theme/mirava_theme.h"

#include <QPainter>

namespace mirava {

IconBadge::IconBadge(theme::Icon icon, int diameter, int iconSize, QWidget* parent)
    : QWidget(parent), icon_(theme::makeIcon(icon, theme::color(theme::accent), iconSize)),
      iconSize_(iconSize) {
    setFixedSize(diameter, diameter);
}

void IconBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(today_style::accentTint());
    p.drawEllipse(rect());
    icon_.paint(&p,
                QRect((width() - iconSize_) / 2, (height() - iconSize_) / 2, iconSize_, iconSize_));
}

} // namespace mirava
