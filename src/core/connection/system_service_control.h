#pragma once

#include <QString>

namespace mirava {

// Windows' service control program. On Windows the one in the system folder
// by its full path, so that no "sc.exe" in the application's or the current
// folder or earlier on the search path is started in its place; elsewhere
// "sc.exe" looked up on the search path.
QString systemServiceControlProgram();

} // namespace mirava
