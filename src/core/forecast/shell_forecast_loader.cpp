/*
 * Loads the forecast into the shell through runs that may overlap. The returned operation owns a
 * counter shared by its runs: a run takes the next number at the start and, after its waits,
 * touches the shell only while that number is still the latest.
 */
#include "forecast/shell_forecast_loader.h"

#include "forecast/daily_content_service.h"
#include "shell/mirava_shell_state.h"

namespace mirava {
namespace {

QCoro::Task<> loadForecast(QPointer<MiravaShellState> shell, std::shared_ptr<const Clock> clock,
                           std::shared_ptr<quint64> latestRun) {
    if (!shell) {
        co_return;
    }
    // If run 2 starts while run 1 waits, run 1 later finds 2 in the counter, drops its result and
    // leaves the loading flag to run 2.
    const quint64 run = ++*latestRun;
    shell->edit([](ShellFields& fields) { fields.forecastLoading = true; });
    std::optional<DailyContentEnvelope> envelope;
    try {
        std::shared_ptr<SettingsStore> store = co_await shell->settings();
        if (shell) {
            const DailyContentService service(shell->api(), clock);
            envelope =
                co_await service.resolve(clock->now(), std::move(store), shell->fields().sign);
        }
    } catch (...) {
        // Only opening the store can fail; the loading state still ends.
        if (shell && *latestRun == run)
            shell->edit([](ShellFields& fields) { fields.forecastLoading = false; });
        throw;
    }
    // A shell alive here was also alive after the store opened, so the envelope has been filled
    // and can be dereferenced below.
    if (!shell || *latestRun != run) {
        co_return;
    }
    shell->edit([&envelope](ShellFields& fields) {
        fields.forecast = envelope->forecast;
        fields.forecastStatus = envelope->status;
        fields.forecastLoading = false;
    });
}

} // namespace

ShellCollaborators::ShellOperation makeForecastLoader(std::shared_ptr<const Clock> clock) {
    auto latestRun = std::make_shared<quint64>(0);
    return [clock = std::move(clock), latestRun](QPointer<MiravaShellState> shell) {
        return loadForecast(std::move(shell), clock, latestRun);
    };
}

} // namespace mirava
