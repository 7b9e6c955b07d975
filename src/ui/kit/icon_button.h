#pragma once

#include "theme/icons.h"

#include <QToolButton>

namespace mirava {

// A compact round icon button in the accent colour; `name` is both its tool
// tip and its accessible name. It paints itself: a light accent disc while
// hovered or pressed (the keyboard focus ring is the application-wide one).
class IconButton : public QToolButton {
    Q_OBJECT
public:
    IconButton(theme::Icon icon, const QString& name, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mirava
