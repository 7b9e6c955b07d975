#pragma once

#include "platform/clock.h"
#include "shell/shell_dependencies.h"

#include <memory>

namespace mirava {

// The shell's `loadForecast`: resolves the day's forecast for the shell's
// current sign through a DailyContentService over the shell's client and
// settings store, then sets `forecast` and `forecastStatus` and redraws, as
// long as the shell still exists. Runs may overlap (a sign chosen during a
// refresh); only the most recently started one applies its result, so a
// forecast of a sign left behind never arrives last. `forecastLoading` is set
// while a run is in progress and cleared by the latest one when it ends.
// `clock` is the shell's.
ShellCollaborators::ShellOperation makeForecastLoader(std::shared_ptr<const Clock> clock);

} // namespace mirava
