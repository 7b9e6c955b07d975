#pragma once

#include "companion/mirava_companion_api.h"
#include "shell/shell_fields.h"

namespace mirava {

// What the companion tells the service, from the shell's values: the cycle
// counts as configured once its settings are saved, the journal as started
// once its entry is not blank.
CompanionFacts companionFactsFrom(const ShellFields& fields);

} // namespace mirava
