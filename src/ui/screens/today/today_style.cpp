/*
 * Small builders shared by the Today widgets: a translucent accent, a thin rule and two box
 * layouts that differ only in direction.
 */
#include "screens/today/today_style.h"

#include "accessibility/accessible_marks.h"
#include "theme/mirava_theme.h"

#include <QBoxLayout>
#include <QFrame>

namespace mirava::today_style {

QColor accentTint() {
    QColor tint = theme::color(theme::accent);
    // 20 of 255 is about 8 % opacity.
    tint.setAlpha(20);
    return tint;
}

QWidget* divider() {
    auto* rule = new QFrame;
    rule->setFixedHeight(1);
    // Without this flag the Window colour set below would not be painted.
    rule->setAutoFillBackground(true);
    QPalette pal = rule->palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(0xFFEFE9E3));
    rule->setPalette(pal);
    accessibility::setRole(*rule, QAccessible::Separator);
    return rule;
}

// Passing the host installs the layout and gives the host ownership, so it must not have a layout
// yet.
QBoxLayout* column(QWidget* host, int spacing) {
    auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QBoxLayout* row(QWidget* host, int spacing) {
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace mirava::today_style
