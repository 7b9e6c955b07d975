/*
 * Answers accessibility queries about a button from its live state. The role is settled first,
 * from the mark or else from the button's own flags, and state() and actionNames() then follow
 * that role. No answer is cached, so a changed mark, label or check state shows at the next query.
 */
#include "accessibility/button_accessible.h"

#include "accessibility/accessible_marks.h"

#include <QAbstractButton>
#include <QPushButton>

namespace mirava::accessibility {

ButtonAccessible::ButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button) {}

QAbstractButton* ButtonAccessible::button() const {
    return static_cast<QAbstractButton*>(widget());
}

QAccessible::Role ButtonAccessible::role() const {
    const QAccessible::Role marked = markedRole(*widget());
    // The mark wins over the button's own flags, so a checkable button marked PageTab is reported
    // as a tab, not as a check box.
    if (marked != QAccessible::NoRole)
        return marked;
    if (!button()->isCheckable())
        return QAccessible::Button;
    return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
}

QString ButtonAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? QString(button()->text()).remove(u'&') : name;
    }
    if (t == QAccessible::Description) {
        // A tool tip that repeats the name adds nothing.
        const QString description = widget()->accessibleDescription();
        const QString tip = widget()->toolTip();
        // The tool tip stands in only for a missing description. With the name "Save", a tip
        // "Save" gives an empty description, while a tip "Save to disk" is returned.
        return !description.isEmpty() || tip == text(QAccessible::Name) ? description : tip;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State ButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (button()->isDown())
        state.pressed = true;
    // Uses role(), not isCheckable(), so that the flags match the role reported.
    switch (role()) {
    case QAccessible::PageTab:
        state.selectable = true;
        state.selected = button()->isChecked();
        break;
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
        state.checkable = true;
        state.checked = button()->isChecked();
        break;
    default:
        break;
    }
    if (auto* push = qobject_cast<QPushButton*>(widget()); push && push->isDefault())
        state.defaultButton = true;
    return state;
}

QStringList ButtonAccessible::actionNames() const {
    QStringList names;
    if (widget()->isEnabled())
        names << (role() == QAccessible::CheckBox ? toggleAction() : pressAction());
    return names + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString& actionName) {
    // Either name clicks, whatever the role, though actionNames() offers just one of them. Other
    // names, such as setting the focus, go to Qt.
    if (actionName != pressAction() && actionName != toggleAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (widget()->isEnabled())
        button()->click();
}

QStringList ButtonAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction() || actionName == toggleAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

} // namespace mirava::accessibility
