/*
 * Paints a round button whose look depends on two flags, working and busy. setLook is the one
 * place that changes them, and it keeps the enabled state, the spinner and the painting in step.
 * The spinner is a child widget stretched over the whole button, so it appears on top of the
 * painted ring.
 */
#include "screens/connection/shield_button.h"

#include "kit/progress_spinner.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QPainter>

namespace mirava {
namespace {

constexpr Argb calmGreenGrey = 0xFF5F7A6D;
constexpr int ringWidth = 2;
constexpr int shieldSize = 28;

} // namespace

ShieldButton::ShieldButton(QWidget* parent)
    : QAbstractButton(parent), m_spinner(new ProgressSpinner(36, this)) {
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_spinner->hide();
}

void ShieldButton::setLook(bool working, bool busy) {
    m_working = working;
    m_busy = busy;
    // A disabled button ignores both mouse and keyboard, so no second press gets through while
    // busy.
    setEnabled(!busy);
    m_spinner->setVisible(busy);
    update();
}

QSize ShieldButton::sizeHint() const {
    return {diameter, diameter};
}

void ShieldButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    m_spinner->setGeometry(rect());
}

void ShieldButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ring = m_working ? theme::color(calmGreenGrey) : theme::color(theme::cardBorder);
    painter.setPen(QPen(ring, ringWidth));
    painter.setBrush(Qt::white);
    // Half the pen plus one spare pixel: 2 / 2 + 1 = 2, so the ring's outer edge stays 1 pixel
    // inside the widget.
    const qreal inset = ringWidth / 2.0 + 1;
    painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    // The spinner takes the shield's place in the middle; the ring is already drawn.
    if (m_busy)
        return;
    const QColor iconColor = m_working ? theme::color(calmGreenGrey) : theme::color(theme::accent);
    const theme::Icon icon = m_working ? theme::Icon::ShieldFilled : theme::Icon::Shield;
    const QRect iconRect((width() - shieldSize) / 2, (height() - shieldSize) / 2, shieldSize,
                         shieldSize);
    theme::makeIcon(icon, iconColor, shieldSize).paint(&painter, iconRect);
}

} // namespace mirava
