#pragma once

#include "platform/app_paths.h"

namespace mirava {

// Tells the user that the data folder cannot be used and gives the exit code
// of the run (2). The line on standard error is always written; a folder the
// user did not name on the command line is also explained in a message
// window, since a user who started the application from a desktop sees no
// standard error.
int refuseDataFolder(const AppPathsError& error, bool namedOnCommandLine);

} // namespace mirava
