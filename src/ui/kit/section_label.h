#pragma once

#include <QLabel>

namespace mirava {

// A small bold label in the accent colour with widened letters; callers pass
// upper-case texts ("ЛИЧНЫЙ ДНЕВНИК").
class SectionLabel : public QLabel {
    Q_OBJECT
public:
    explicit SectionLabel(const QString& text, QWidget* parent = nullptr);
};

} // namespace mirava
