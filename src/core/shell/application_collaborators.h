#pragma once

#include "platform/clock.h"
#include "platform/service_config.h"
#include "shell/shell_dependencies.h"

#include <memory>

namespace mirava {

// The work other subsystems do for the running application's shell: the
// day's look, the forecast, the tunnel status refresh and the update check.
// keeps the shell's default until its subsystem exists.
ShellCollaborators applicationCollaborators(ServiceConfig service,
                                            std::shared_ptr<const Clock> clock);

} // namespace mirava
