#pragma once

#include <QString>

class QWidget;

namespace mirava::accessibility {

// Tells screen readers `text` once, politely, without moving the focus, if
// `near` is on screen; says whether it did.
//
// Qt 6.4 has no announcement event: its AT-SPI bridge drops Alert events, and
// its UI Automation bridge only plays a system sound for them. What does reach
// AT-SPI is an object of role Notification that becomes visible (the event
// "object:state-changed:showing"), which Orca speaks with the object's name.
// So the text is given to a small invisible notification object of the
// window, which is shown afresh for each announcement and hidden again a
// little later. Widgets that are notices themselves (the snackbar) are marked
// Notification and announce themselves by appearing.
bool announce(QWidget& near, const QString& text);

// The object that carries the announcements in `near`'s window, or null
// before the first one.
QWidget* announcer(const QWidget& near);

} // namespace mirava::accessibility
