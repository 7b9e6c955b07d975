/*
 * Runs the shell's forecast load under a flag that also turns away a second refresh, and clears
 * the flag whether the load returns or throws.
 */
#include "forecast/forecast_refresh.h"

#include "forecast/daily_content_envelope.h"
#include "shell/mirava_shell_state.h"

namespace mirava {
namespace {

void setRefreshing(MiravaShellState& shell, bool refreshing) {
    shell.edit([refreshing](ShellFields& fields) { fields.forecastRefreshing = refreshing; });
}

} // namespace

QCoro::Task<> refreshForecast(QPointer<MiravaShellState> shell) {
    if (!shell || shell->fields().forecastRefreshing)
        co_return;
    setRefreshing(*shell, true);
    try {
        co_await shell->loadForecast();
    } catch (...) {
        if (shell)
            setRefreshing(*shell, false);
        throw;
    }
    // The shell may be destroyed during the wait, which makes the QPointer null, so it is tested
    // again before use.
    if (!shell)
        co_return;
    setRefreshing(*shell, false);
    if (shell->fields().forecastStatus != QStringView(forecast_status::fresh))
        shell->notify(QString::fromUtf16(forecastRefreshFailedNotice));
}

} // namespace mirava
