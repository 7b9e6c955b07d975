#include "accessibility/accessible_factory.h"

#include "accessibility/accessible_marks.h"
#include "accessibility/button_accessible.h"
#include "accessibility/marked_accessible.h"
#include "accessibility/window_accessible.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace mirava::accessibility {

namespace {

// A plain widget: QWidget itself or a class of this application derived
// directly from it. Qt gives those a generic interface; ours adds what a
// window needs, so Qt's own windows (menus, dialogs) and controls keep theirs.
bool isPlainWidget(const QWidget& widget) {
    const QMetaObject* type = widget.metaObject();
    while (type && QLatin1String(type->className()).startsWith(QLatin1String("mirava::")))
        type = type->superClass();
    return type == &QWidget::staticMetaObject;
}

bool hasMenu(const QAbstractButton& button) {
    if (auto* push = qobject_cast<const QPushButton*>(&button))
        return push->menu();
    if (auto* tool = qobject_cast<const QToolButton*>(&button))
        return tool->menu() || tool->defaultAction();
    return false;
}

QAccessibleInterface* miravaFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Buttons without a menu: their actions click them.
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !hasMenu(*button))
        return new ButtonAccessible(button);
    if (markedRole(*widget) != QAccessible::NoRole)
        return new MarkedAccessible(widget);
    if (qobject_cast<QLabel*>(widget))
        return new MarkedAccessible(widget);
    if (isPlainWidget(*widget))
        return new WindowAccessible(widget);
    return nullptr;
}

} // namespace

bool readsMarks(const QAccessibleInterface* iface) {
    return dynamic_cast<const ButtonAccessible*>(iface) ||
           dynamic_cast<const MarkedAccessible*>(iface);
}

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(&miravaFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace mirava::accessibility
