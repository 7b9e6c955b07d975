#pragma once

#include <QLabel>

namespace mirava {

// A small bold label in the accent colour with widened letters; callers pass
// upper-case texts ("ЛИЧНЫЙ ДНЕВНИК"). It titles a card or a group, so
// screen readers see a heading.
class SectionLabel : public QLabel {
    Q_OBJECT
public:
    explicit SectionLabel(const QString& text, QWidget* parent = nullptr);
};

} // namespace mirava
