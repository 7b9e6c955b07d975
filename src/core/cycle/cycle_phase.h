#pragma once

#include <QString>

namespace mirava {

// The phase of a cycle day, in display order.
enum class CyclePhase { menstruation, follicular, fertile, ovulation, luteal };

// The phase's title, as shown on the hero and the day card.
QString phaseTitle(CyclePhase phase);

// The phase's explanation for the day card.
QString phaseExplanation(CyclePhase phase);

} // namespace mirava
