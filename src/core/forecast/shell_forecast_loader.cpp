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
    const quint64 run = ++*latestRun;
    std::shared_ptr<SettingsStore> store = co_await shell->settings();
    if (!shell) {
        co_return;
    }
    const DailyContentService service(shell->api(), clock);
    const DailyContentEnvelope envelope =
        co_await service.resolve(clock->now(), std::move(store), shell->fields().sign);
    if (!shell || *latestRun != run) {
        co_return;
    }
    shell->edit([&envelope](ShellFields& fields) {
        fields.forecast = envelope.forecast;
        fields.forecastStatus = envelope.status;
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
