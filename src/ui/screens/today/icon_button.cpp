/*
 * Configures a square tool button that shows only an icon, so the given name serves as both tool
 * tip and accessible name.
 */
#include "screens/today/icon_button.h"

#include "theme/mirava_theme.h"

namespace mirava {

IconButton::IconButton(theme::Icon icon, const QString& name, QWidget* parent)
    : QToolButton(parent) {
    setIcon(theme::makeIcon(icon, theme::color(theme::accent), 20));
    setIconSize(QSize(20, 20));
    setFixedSize(40, 40);
    setToolTip(name);
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The radius of 20 is half the fixed side of 40, which makes the background round; change both
    // together.
    setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 20px; background: transparent; }"
                       "QToolButton:hover { background: rgba(122, 48, 69, 20); }"
                       "QToolButton:pressed { background: rgba(122, 48, 69, 26); }"));
}

} // namespace mirava
