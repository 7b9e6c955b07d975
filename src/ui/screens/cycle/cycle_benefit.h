#pragma once

#include "theme/icons.h"

#include <QWidget>

namespace mirava {

// One line of the invitation card: an icon with a text beside it.
class CycleBenefit : public QWidget {
    Q_OBJECT
public:
    CycleBenefit(theme::Icon icon, const QString& text, QWidget* parent = nullptr);
};

} // namespace mirava
