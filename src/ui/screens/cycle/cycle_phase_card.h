#pragma once

#include "cycle/cycle_phase.h"
#include "kit/card.h"

namespace mirava {

// Today's phase: the label "СЕГОДНЯ", the phase's title and its explanation.
class CyclePhaseCard : public Card {
    Q_OBJECT
public:
    explicit CyclePhaseCard(CyclePhase phase, QWidget* parent = nullptr);
};

} // namespace mirava
