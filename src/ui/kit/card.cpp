/*
 * Reserves room for the shadow around the box and paints both. The layout and boxRect() use the
 * same margins, so the child stays inside the painted box.
 */
#include "kit/card.h"

#include "kit/card_shadow.h"
#include "theme/mirava_theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace mirava {

Card::Card(QWidget* child, int innerSpacing, QWidget* parent) : QWidget(parent), m_child(child) {
    auto* layout = new QVBoxLayout(this);
    const QMargins shadow = shadowMargins();
    layout->setContentsMargins(shadow.left() + innerSpacing, shadow.top() + innerSpacing,
                               shadow.right() + innerSpacing, shadow.bottom() + innerSpacing);
    layout->setSpacing(0);
    layout->addWidget(child);
}

QMargins Card::shadowMargins() {
    return card_shadow::margins();
}

QRect Card::boxRect() const {
    return rect().marginsRemoved(shadowMargins());
}

void Card::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The shadow goes first, so that the box covers its middle.
    card_shadow::paint(p, size(), radius, devicePixelRatioF());
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards centres the one-pixel border on whole pixels: an edge at 0 is stroked
    // from 0 to 1.
    const QRectF box = QRectF(boxRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(theme::color(theme::cardBorder), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, radius, radius);
}

} // namespace mirava
