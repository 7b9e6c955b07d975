#pragma once

#include "cycle/cycle_settings.h"
#include "kit/card.h"

class QPushButton;

namespace mirava {

// The current cycle at a glance: the day and phase, a badge with the day, the
// progress through the cycle, the next period and a button that reopens the
// setup sheet.
class CycleHero : public Card {
    Q_OBJECT
public:
    CycleHero(const CycleSettings& settings, const CycleSnapshot& snapshot,
              QWidget* parent = nullptr);

    QPushButton* editButton() const { return m_edit; }

signals:
    void editRequested();

private:
    QPushButton* m_edit;
};

} // namespace mirava
