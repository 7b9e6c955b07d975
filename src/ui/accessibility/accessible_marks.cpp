#include "accessibility/accessible_marks.h"

#include "accessibility/accessible_factory.h"

#include <QWidget>

namespace mirava::accessibility {

namespace {

constexpr const char* roleProperty = "miravaAccessibleRole";

// An interface Qt made before the mark (any accessibility event of the
// widget makes one) is dropped from its cache, so that the next query builds
// one that reads the mark.
void dropForeignInterface(QWidget& widget) {
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget);
    if (made && !readsMarks(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void setRole(QWidget& widget, QAccessible::Role role) {
    install();
    if (markedRole(widget) == role)
        return;
    widget.setProperty(roleProperty, int(role));
    dropForeignInterface(widget);
}

QAccessible::Role markedRole(const QWidget& widget) {
    const QVariant role = widget.property(roleProperty);
    return role.isValid() ? QAccessible::Role(role.toInt()) : QAccessible::NoRole;
}

void setName(QWidget& widget, const QString& name) {
    if (widget.accessibleName() != name)
        widget.setAccessibleName(name);
}

void setDescription(QWidget& widget, const QString& description) {
    if (widget.accessibleDescription() != description)
        widget.setAccessibleDescription(description);
}

} // namespace mirava::accessibility
