/*
 * Builds a shell state from a fixed clock, the settings of a temporary data folder and the real
 * forecast loader, then waits for its settings task before handing it over.
 */
#include "support/forecast_shell.h"

#include "forecast/shell_forecast_loader.h"
#include "support/fake_clock.h"
#include "support/wait_for_task.h"

namespace mirava {

std::unique_ptr<MiravaShellState> makeForecastShell(const ServiceConfig& service,
                                                    const TempDataDir& data, const QDateTime& now) {
    auto clock = std::make_shared<FakeClock>(now);
    ShellDependencies dependencies;
    // The shell and the loader share this clock and so agree on the time.
    dependencies.clock = clock;
    // The lambda keeps its own copy of the path, not a reference to `data`.
    const QString settingsPath = data.settingsFilePath();
    dependencies.openSettings = [settingsPath] { return SettingsStore::open(settingsPath); };
    dependencies.service = service;
    dependencies.collaborators.loadForecast = makeForecastLoader(clock);
    auto shell = std::make_unique<MiravaShellState>(std::move(dependencies));
    waitForTask(shell->settings());
    return shell;
}

} // namespace mirava
