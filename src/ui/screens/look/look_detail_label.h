#pragma once

#include <QLabel>

namespace mirava {

// A small extra-bold capitals label in the primary text colour, darker than
// the accent-coloured section label; callers pass upper-case texts.
class LookDetailLabel : public QLabel {
    Q_OBJECT
public:
    explicit LookDetailLabel(const QString& label, QWidget* parent = nullptr);
};

} // namespace mirava
