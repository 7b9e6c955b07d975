#pragma once

#include <QRectF>

class QPainter;
class QWidget;

namespace mirava {

// Keyboard focus made visible, as on a good desktop application: the focused
// control gets a ring in the accent colour that follows its shape, but only
// while the user moves around with the keyboard. A key that moves focus
// (Tab, the arrows) turns keyboard navigation on; a mouse press turns it off,
// so a click leaves no ring behind.
//
// Enter activates a focused button, chip or switch as Space does, except in a
// dialog with a default button, where Enter presses that one.
//
// Kit controls paint their ring themselves (markPaintedByControl() and
// paint() from their paintEvent); any other focusable control (push and tool
// buttons, line edits) gets it drawn over it by the application-wide ring,
// rounded by half its height unless it sets the "focusRingRadius" property.
namespace focus_ring {

inline constexpr qreal strokeWidth = 2.0;
// The gap between a control's edge and the inside of its ring.
inline constexpr qreal gap = 2.0;

// Starts tracking the keyboard for this application (idempotent). Kit
// controls call it when they are built; the application calls it at start.
void install();

// Whether focus last moved by keyboard.
bool keyboardNavigation();

// Whether `widget` should show its ring now: it has focus, its window is
// active or the platform has no windows to activate, and keyboard navigation
// is on.
bool shows(const QWidget& widget);

// The ring around the rounded box `box` (in the painter's coordinates),
// `gap` outside it; for a control that paints its own ring.
void paint(QPainter& painter, const QRectF& box, qreal radius);

// The control paints its own ring; the application-wide ring leaves it alone.
void markPaintedByControl(QWidget& widget);

} // namespace focus_ring

} // namespace mirava
