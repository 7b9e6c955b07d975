#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace mirava::accessibility {

// What screen readers are told about a widget beyond Qt's defaults. Qt picks
// an accessible interface per widget class; these marks make the application's
// own interfaces report the right role and state and let their actions do
// what a click does:
//
// - a button marked PageTab is a page tab, selected while checked, whose
//   action clicks it; CheckBox and RadioButton are checkable controls whose
//   action clicks them (so a switch or a segment changes as by mouse);
// - any other widget reports the role it is marked with (Heading, Dialog,
//   Notification, PageTabList, ...); a label keeps its text as its name; a
//   Dialog is modal, and while a visible Dialog covers its window, the window
//   reports only that dialog and the notices above it, so nothing behind can
//   be reached through the tree.
//
// Mark a widget when it is built. Marking again later is fine: an interface
// that was already made for it is replaced.
void setRole(QWidget& widget, QAccessible::Role role);
// The role `widget` is marked with, or NoRole.
QAccessible::Role markedRole(const QWidget& widget);

// Marks `widget` as a heading (a page's, a sheet's or a card's title) and
// hands it back, for use where it is added.
template <typename Widget> Widget* heading(Widget* widget) {
    setRole(*widget, QAccessible::Heading);
    return widget;
}

// Set the accessible name or description only when it differs, so that a
// redraw that finds nothing changed sends screen readers no change event.
void setName(QWidget& widget, const QString& name);
void setDescription(QWidget& widget, const QString& description);

// Makes Qt ask this application's factory first (idempotent). Widgets that
// mark themselves call it; so does the application at start.
void install();

} // namespace mirava::accessibility
