#pragma once

#include "theme/icons.h"

#include <QWidget>

namespace mirava {

// A decorative circle tinted with the accent colour and an accent icon in its
// centre.
class IconBadge : public QWidget {
    Q_OBJECT
public:
    IconBadge(theme::Icon icon, int diameter, int iconSize, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
    int m_iconSize;
};

} // namespace mirava
