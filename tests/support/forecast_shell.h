#pragma once

#include "platform/service_config.h"
#include "shell/mirava_shell_state.h"
#include "support/temp_data_dir.h"

#include <QDateTime>
#include <memory>

namespace mirava {

// A shell over `data` whose only collaborator is the application's forecast
// loader, its clock stopped at `now`, with its settings already open.
std::unique_ptr<MiravaShellState> makeForecastShell(const ServiceConfig& service,
                                                    const TempDataDir& data, const QDateTime& now);

} // namespace mirava
