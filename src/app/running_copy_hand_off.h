#pragma once

#include "platform/running_copy.h"

#include <optional>

namespace mirava {

// Settles a start whose data folder another copy holds: asks that copy to
// come forward, running the event loop until it answers or the wait ends.
// Gives the exit code of this start, or none when the other copy had gone
// and this one now owns the folder and goes on starting.
std::optional<int> handOffToRunningCopy(RunningCopy& copy, bool folderNamedOnCommandLine);

} // namespace mirava
