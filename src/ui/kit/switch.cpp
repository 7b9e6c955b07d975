/*
 * Draws and animates an on/off switch on top of QAbstractButton, which holds the checked state. A
 * user's toggle arrives in nextCheckState() and starts m_slide, while a change from code arrives
 * in checkStateSet() and stops it. paintEvent() takes the thumb's position from m_slide only while
 * that runs, and from isChecked() otherwise, so the picture at rest follows the button's state.
 */
#include "kit/switch.h"

#include "accessibility/accessible_marks.h"
#include "kit/focus_ring.h"
#include "theme/mirava_theme.h"

#include <QPainter>

namespace mirava {

namespace {

constexpr int trackWidth = 52;
constexpr int trackHeight = 32;

} // namespace

Switch::Switch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    focus_ring::markPaintedByControl(*this);
    accessibility::setRole(*this, QAccessible::CheckBox);
    // The 4 pixels on each side of the track make room for the focus halo: its radius of 20 around
    // the thumb's centre reaches exactly from edge to edge of the 60×40 widget.
    setFixedSize(trackWidth + 8, trackHeight + 8);
    m_slide.setDuration(120);
    m_slide.setEasingCurve(QEasingCurve::OutCubic);
    m_slide.setStartValue(0.0);
    m_slide.setEndValue(0.0);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

QSize Switch::sizeHint() const {
    return {trackWidth + 8, trackHeight + 8};
}

// The base class flips the state first, so isChecked() below is already the new value and the
// slide runs towards it.
void Switch::nextCheckState() {
    QAbstractButton::nextCheckState();
    m_slide.stop();
    m_slide.setStartValue(isChecked() ? 0.0 : 1.0);
    m_slide.setEndValue(isChecked() ? 1.0 : 0.0);
    m_slide.start();
}

void Switch::checkStateSet() {
    // Set from code: jump to the end position without motion.
    m_slide.stop();
    m_slide.setStartValue(isChecked() ? 1.0 : 0.0);
    m_slide.setEndValue(isChecked() ? 1.0 : 0.0);
    // A stopped animation reports no new value, so the repaint has to be asked for here.
    update();
}

void Switch::paintEvent(QPaintEvent*) {
    const ColorScheme& s = theme::scheme();
    const qreal t = m_slide.state() == QAbstractAnimation::Running ? m_slide.currentValue().toReal()
                                                                   : (isChecked() ? 1.0 : 0.0);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.38);
    const QRectF track(4, 4, trackWidth, trackHeight);
    const qreal r = trackHeight / 2.0;
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::color(s.primary));
        p.drawRoundedRect(track, r, r);
    } else {
        p.setPen(QPen(theme::color(s.outline), 2));
        p.setBrush(theme::color(s.surfaceContainerHighest));
        // Inset by half the 2-pixel pen, so the outline's outer edge matches the filled track.
        p.drawRoundedRect(track.adjusted(1, 1, -1, -1), r - 1, r - 1);
    }
    // The thumb: 16 across when off, 24 when on, its centre sliding between
    // the two ends of the track.
    const qreal diameter = 16.0 + 8.0 * t;
    // Off puts the centre at 4 + 16 = 20, on at 40; halfway, at t = 0.5, it is 30 with a diameter
    // of 20.
    const qreal cx = track.left() + r + (trackWidth - 2 * r) * t;
    const QPointF centre(cx, track.center().y());
    const bool keyboardFocus = focus_ring::shows(*this);
    if (keyboardFocus) {
        QColor halo = theme::color(isChecked() ? s.primary : s.onSurface);
        halo.setAlphaF(0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(centre, 20, 20);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(isChecked() ? s.onPrimary : s.outline));
    p.drawEllipse(centre, diameter / 2, diameter / 2);
    if (keyboardFocus) {
        p.setOpacity(1.0);
        focus_ring::paint(p, track, r);
    }
}

} // namespace mirava
