#pragma once

#include <QAccessibleWidget>
#include <QList>

namespace mirava::accessibility {

// A plain widget, as Qt would present it, except while it is a window: then
// its role is Window, it is named by its title, and while a modal dialog (a
// visible child marked Dialog) covers it, its children are that dialog and the
// notices shown above it only: what lies behind the dialog can't be reached,
// as it can't be reached by keyboard or mouse. (Widgets built without a parent
// are windows until they are placed, so this is decided when asked.)
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* widget);

    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QAccessibleInterface*> reachableChildren() const;
};

} // namespace mirava::accessibility
