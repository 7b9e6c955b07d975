#pragma once

#include "connection/tunnel_control.h"
#include "forecast/daily_content_envelope.h"
#include "look/daily_look.h"
#include "net/request_limits.h"
#include "netvane/netvane_api.h"
#include "platform/clock.h"
#include "platform/service_config.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace mirava {

class MiravaShellState;
class SecureStore;
class SettingsStore;
class UrlOpener;

// The longest start-up waits for the service before the first real screen.
inline constexpr std::chrono::seconds startUpServiceWait{3};

// The work of other subsystems that start-up and the shell's timer run. Each
// gets the shell through a guarded pointer: when it resumes after a wait and
// the shell is gone, it must change nothing. The defaults do nothing.
struct ShellCollaborators {
    using ShellOperation = std::function<QCoro::Task<>(QPointer<MiravaShellState>)>;
    using LookResolver = std::function<QCoro::Task<std::optional<DailyLook>>(
        QDateTime now, QString installationId, std::shared_ptr<SettingsStore> store)>;

    LookResolver resolveLook = [](QDateTime, QString, std::shared_ptr<SettingsStore>)
        -> QCoro::Task<std::optional<DailyLook>> { co_return std::nullopt; };
    // What the first screen shows when the service has not answered in time:
    // the day's look from what is stored and the reserve, and the stored or
    // composed forecast for a sign. Neither asks the service nor writes.
    std::function<std::optional<DailyLook>(const QDateTime& now, const QString& installationId,
                                           const SettingsStore& store)>
        storedLook = [](const QDateTime&, const QString&, const SettingsStore&) {
            return std::optional<DailyLook>();
        };
    std::function<std::optional<DailyContentEnvelope>(
        const QDateTime& now, const SettingsStore& store, const QString& sign)>
        storedForecast = [](const QDateTime&, const SettingsStore&, const QString&) {
            return std::optional<DailyContentEnvelope>();
        };
    ShellOperation loadForecast = [](QPointer<MiravaShellState>) -> QCoro::Task<> { co_return; };
    ShellOperation refreshVpn = [](QPointer<MiravaShellState>) -> QCoro::Task<> { co_return; };
    ShellOperation checkForUpdate = [](QPointer<MiravaShellState>) -> QCoro::Task<> { co_return; };
};

// What the shell is built from.
struct ShellDependencies {
    std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    // Opens the settings store; called once, on first use.
    std::function<QCoro::Task<std::shared_ptr<SettingsStore>>()> openSettings;
    // The encrypted store of private values (the companion conversation);
    // none means it cannot be used in this run.
    std::shared_ptr<SecureStore> secureStore;
    ServiceConfig service;
    // Takes over update downloads; none refuses every hand-over.
    std::shared_ptr<UrlOpener> urlOpener;
    // Time limits of the shell's requests to the service.
    RequestLimits limits = NetvaneApi::defaultLimits;
    ShellCollaborators collaborators;
    // How long start-up waits for the service (the day's look and forecast
    // together) before the first real screen shows what is stored; the
    // fetches go on and their results replace it.
    std::chrono::milliseconds serviceWaitAtStart = startUpServiceWait;
    // Period of the tunnel status refresh.
    std::chrono::milliseconds refreshInterval = std::chrono::seconds(4);
    // The secure-connection tunnel; none leaves the connection unavailable.
    std::shared_ptr<TunnelControl> tunnel;
    // The fixed waits between retries of the connection's service calls.
    std::function<QCoro::Task<>(std::chrono::milliseconds)> pause =
        [](std::chrono::milliseconds duration) { return QCoro::sleepFor(duration); };
};

} // namespace mirava
