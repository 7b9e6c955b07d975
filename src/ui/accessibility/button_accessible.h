#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace mirava::accessibility {

// A button without a menu: a page tab (selected while checked) when marked
// so, a check box or radio button (checked while checked), or a plain button.
// Its press and toggle actions click it at once, exactly as the mouse does, so
// the application reacts to them as to a click instead of seeing the check
// state flipped behind its back. A tool tip that repeats the name is not
// given again as the description.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button);

    QAccessible::Role role() const override;
    // A button is a leaf: its name says what the labels drawn on it show.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QAbstractButton* button() const;
};

} // namespace mirava::accessibility
