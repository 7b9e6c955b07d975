/*
 * Sets up a fixed-size round tool button and paints it whole, without the style's own frame.
 * WA_Hover brings the repaints on entering and leaving that the hover disc in paintEvent() depends
 * on.
 */
#include "kit/icon_button.h"

#include "theme/mirava_theme.h"

#include <QPainter>

namespace mirava {

namespace {

constexpr int side = 40;
constexpr int iconSide = 20;

QColor accentAt(int alpha) {
    QColor c = theme::color(theme::accent);
    c.setAlpha(alpha);
    return c;
}

} // namespace

IconButton::IconButton(theme::Icon icon, const QString& name, QWidget* parent)
    : QToolButton(parent) {
    setIcon(theme::makeIcon(icon, theme::color(theme::accent), iconSide));
    setIconSize(QSize(iconSide, iconSide));
    setFixedSize(side, side);
    setToolTip(name);
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    const qreal radius = area.height() / 2;
    // Pressed is tested first because the mouse is usually over the button then too. The invalid
    // colour stands for no disc at all.
    const QColor layer = isDown() ? accentAt(26) : underMouse() ? accentAt(20) : QColor();
    if (layer.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(layer);
        p.drawRoundedRect(area, radius, radius);
    }
    const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatioF(),
                                          isEnabled() ? QIcon::Normal : QIcon::Disabled);
    // The pixmap counts device pixels, so its size is divided by its ratio before centring: 40
    // pixels at ratio 2 are 20 units, drawn 10 from each edge.
    const QSizeF shown = QSizeF(picture.size()) / picture.devicePixelRatio();
    p.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), picture);
}

} // namespace mirava
