/*
 * Binds the shell's collaborator slots to the services that fill them. The look lambdas keep their
 * own copy of the service configuration, so the shell can call them long after the factory has
 * returned. The two stored slots answer synchronously from settings, while the look resolver
 * returns a coroutine.
 */
#include "shell/application_collaborators.h"

#include "connection/vpn_control.h"
#include "forecast/daily_content_service.h"
#include "forecast/shell_forecast_loader.h"
#include "look/daily_look_service.h"
#include "updates/shell_update_actions.h"

namespace mirava {
namespace {

QCoro::Task<std::optional<DailyLook>> resolveDailyLook(ServiceConfig service, QDateTime now,
                                                       QString installationId,
                                                       std::shared_ptr<SettingsStore> store) {
    // The service object lives in this coroutine's frame, so it outlasts the awaited resolve; a
    // temporary in the calling lambda would be gone at the first suspension.
    const DailyLookService looks(std::move(service));
    co_return co_await looks.resolve(now, installationId, store);
}

} // namespace

ShellCollaborators applicationCollaborators(ServiceConfig service,
                                            std::shared_ptr<const Clock> clock) {
    ShellCollaborators collaborators;
    collaborators.resolveLook = [service](QDateTime now, QString installationId,
                                          std::shared_ptr<SettingsStore> store) {
        return resolveDailyLook(service, now, installationId, store);
    };
    collaborators.storedLook = [service](const QDateTime& now, const QString& installationId,
                                         const SettingsStore& store) {
        return DailyLookService(service).resolveStored(now, installationId, store);
    };
    collaborators.storedForecast = [](const QDateTime& now, const SettingsStore& store,
                                      const QString& sign) {
        // The optional is always filled, so the shell's fallback takes this forecast whenever none
        // has loaded yet.
        return std::optional<DailyContentEnvelope>(
            storedOrComposedForecast(now.date(), store, sign));
    };
    collaborators.loadForecast = makeForecastLoader(std::move(clock));
    collaborators.checkForUpdate = checkShellForUpdate;
    collaborators.refreshVpn = [](QPointer<MiravaShellState> shell) { return refreshVpn(shell); };
    return collaborators;
}

} // namespace mirava
