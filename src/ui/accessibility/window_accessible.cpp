/*
 * Filters the children a window reports while a dialog covers it. Count, lookup and index all go
 * through reachableChildren(), which rebuilds the list on each call, so the three agree as long as
 * the widgets don't change in between.
 */
#include "accessibility/window_accessible.h"

#include <QWidget>
#include <algorithm>

namespace mirava::accessibility {

namespace {

bool isShownDialog(const QAccessibleInterface* iface) {
    return iface->role() == QAccessible::Dialog && !iface->state().invisible;
}

} // namespace

WindowAccessible::WindowAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

QAccessible::Role WindowAccessible::role() const {
    return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
}

QList<QAccessibleInterface*> WindowAccessible::reachableChildren() const {
    QList<QAccessibleInterface*> all;
    // The base class is named explicitly: this class's own childCount() and child() call this
    // function and would recurse without end.
    const int count = QAccessibleWidget::childCount();
    for (int i = 0; i < count; ++i) {
        if (QAccessibleInterface* iface = QAccessibleWidget::child(i))
            all.append(iface);
    }
    if (!widget()->isWindow())
        return all;
    // Searched from the back because later siblings are stacked higher, so the topmost dialog
    // wins.
    const auto dialog = std::find_if(all.rbegin(), all.rend(), isShownDialog);
    if (dialog == all.rend())
        return all;
    // Page, dialog A, notice, dialog B becomes dialog B, notice.
    QList<QAccessibleInterface*> reachable{*dialog};
    for (QAccessibleInterface* iface : std::as_const(all)) {
        if (iface->role() == QAccessible::Notification)
            reachable.append(iface);
    }
    return reachable;
}

int WindowAccessible::childCount() const {
    return int(reachableChildren().size());
}

QAccessibleInterface* WindowAccessible::child(int index) const {
    return reachableChildren().value(index);
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return int(reachableChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
}

} // namespace mirava::accessibility
