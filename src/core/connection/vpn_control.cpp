/*
 * Switches the tunnel on and off for the user, follows its status and repairs a tunnel that is up
 * but not usable. The shell's fields hold the state these coroutines share: vpnBusy marks a
 * switch, recovering marks a repair, and unusableCount leads from refreshVpn to recoverVpn. After
 * a co_await the shell may be gone, so its QPointer is tested before the shell is used again.
 */
#include "connection/vpn_control.h"

#include "async/detached.h"
#include "connection/client_access_requests.h"
#include "connection/config_choice.h"
#include "connection/vpn_access.h"
#include "platform/settings_store.h"
#include "shell/mirava_shell_state.h"
#include "shell/profile_actions.h"
#include "shell/save_failure_notice.h"
#include "shell/shell_settings_keys.h"

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace mirava {

QString vpn_texts::switchFailed() {
    return u"Не удалось подготовить подключение. Повторите через минуту."_s;
}

QString vpn_texts::retry() {
    return u"Повторить"_s;
}

namespace {

// Thrown inside a switch, it ends in toggleVpn as an ordinary failure with the retry message.
class TunnelUnavailable : public std::runtime_error {
public:
    TunnelUnavailable() : std::runtime_error("No tunnel on this system") {}
};

bool isUp(const AwgTunnelStatus& status) {
    return status.state == u"up";
}

std::shared_ptr<TunnelControl> requiredTunnel(const MiravaShellState& shell) {
    std::shared_ptr<TunnelControl> tunnel = shell.tunnel();
    if (!tunnel)
        throw TunnelUnavailable();
    return tunnel;
}

// Remembers the configuration now connected, in memory and on disk.
QCoro::Task<> rememberConnectedConfig(QPointer<MiravaShellState> shell, qint64 configId) {
    // Memory comes first: if the disk write throws, recoverVpn still knows which configuration was
    // connected.
    shell->edit([configId](ShellFields& fields) { fields.vpnDeviceId = configId; });
    const std::shared_ptr<SettingsStore> store = co_await shell->settings();
    if (!shell)
        co_return;
    co_await store->setInteger(shell_keys::vpnDeviceId, configId);
}

// The switch itself; returns normally once the tunnel is in its new state.
QCoro::Task<> switchTunnel(QPointer<MiravaShellState> shell) {
    // The shared pointer keeps the tunnel object alive through the waits, even if the shell goes.
    const std::shared_ptr<TunnelControl> tunnel = requiredTunnel(*shell);
    if (isUp(shell->fields().tunnelStatus)) {
        const AwgTunnelStatus status = co_await tunnel->disconnect();
        if (shell)
            shell->edit([&status](ShellFields& fields) { fields.tunnelStatus = status; });
        co_return;
    }

    const NetvaneClientLookup lookup = co_await ensureVpnAccess(shell);
    const std::optional<NetvaneClientConfig> config = configForSwitchingOn(lookup);
    if (!config)
        throw VpnAccessError("No configuration to connect with");
    const QString text = co_await fetchVpnConfigWithRetry(shell, config->id);
    if (!shell)
        co_return;
    // A refusal is not a failure: the switch ends normally and toggleVpn shows no message.
    const bool granted = co_await tunnel->prepare();
    if (!shell || !granted)
        co_return;
    const AwgTunnelStatus status = co_await tunnel->connect(text);
    if (!shell)
        co_return;
    // Set before the configuration is remembered, so a failed save still leaves the new status in
    // the shell.
    shell->edit([&status](ShellFields& fields) { fields.tunnelStatus = status; });
    co_await rememberConnectedConfig(shell, config->id);
    if (!shell)
        co_return;
    // Reached only after a successful save: a SettingsWriteError has left the function by now.
    nlohmann::ordered_json details;
    details["server_code"] = config->serverCode.toStdString();
    runDetached(shell->trackEvent(u"vpn_connected"_s, std::move(details)));
}

} // namespace

QCoro::Task<> toggleVpn(QPointer<MiravaShellState> shell, std::shared_ptr<Prompts> prompts) {
    if (!shell || shell->fields().vpnBusy)
        co_return;
    if (shell->fields().phone.trimmed().isEmpty()) {
        co_await editProfile(shell, prompts, true);
        co_return;
    }

    // No co_await lies between the test of vpnBusy and this line, so a second press cannot start
    // another switch. From here on the flag has to be cleared whenever the shell still exists, or
    // the switch would stay blocked.
    shell->edit([](ShellFields& fields) { fields.vpnBusy = true; });
    enum class Outcome { done, notSaved, failed };
    Outcome outcome = Outcome::done;
    try {
        co_await switchTunnel(shell);
    } catch (const SettingsWriteError&) {
        // The tunnel runs; only remembering its configuration failed.
        outcome = Outcome::notSaved;
    } catch (...) {
        outcome = Outcome::failed;
    }
    if (!shell)
        co_return;
    if (outcome == Outcome::failed) {
        // The callback owns copies of both pointers, since it may run after this coroutine has
        // ended.
        shell->notify(vpn_texts::switchFailed(), vpn_texts::retry(),
                      [shell, prompts] { runDetached(toggleVpn(shell, prompts)); });
    } else if (outcome == Outcome::notSaved) {
        shell->notify(saveFailedNotice());
    }
    shell->edit([](ShellFields& fields) { fields.vpnBusy = false; });
}

QCoro::Task<> refreshVpn(QPointer<MiravaShellState> shell) {
    if (!shell || !shell->tunnel())
        co_return;
    const std::shared_ptr<TunnelControl> tunnel = shell->tunnel();
    AwgTunnelStatus status;
    try {
        status = co_await tunnel->status();
    } catch (...) {
        // The last known status and the count stay as they were.
        co_return;
    }
    if (!shell)
        co_return;
    bool recover = false;
    // Relies on edit running the callback before it returns, as recover is a local read right
    // after it.
    shell->edit([&](ShellFields& fields) {
        fields.tunnelStatus = status;
        // A tunnel that is down, being switched or usable breaks the series, so only consecutive
        // bad refreshes add up.
        if (!isUp(status) || fields.vpnBusy || status.isUsable()) {
            fields.unusableCount = 0;
            return;
        }
        ++fields.unusableCount;
        // With 2 tolerated, the counts 1 and 2 pass and 3 starts a recovery. The count is not
        // reset here, so a recovery turned down for its spacing is asked for again by the next bad
        // refresh.
        recover = fields.unusableCount > unusableRefreshesTolerated;
    });
    if (recover)
        runDetached(recoverVpn(shell));
}

QCoro::Task<> recoverVpn(QPointer<MiravaShellState> shell) {
    if (!shell)
        co_return;
    // Read only up to the arguments of the first request below, while the shell is certain to
    // exist.
    const ShellFields& current = shell->fields();
    if (current.recovering || current.phone.trimmed().isEmpty() || !current.vpnDeviceId ||
        !shell->tunnel())
        co_return;
    const QDateTime now = shell->clock().now();
    // A previous start 59 s ago gives 59000 < 60000 and ends here; at exactly 60 s a new recovery
    // may start.
    if (current.lastRecoveryAt &&
        current.lastRecoveryAt->msecsTo(now) <
            std::chrono::duration_cast<std::chrono::milliseconds>(recoverySpacing).count())
        co_return;

    // Both are set before the first wait, so an overlapping call stops at the checks above. The
    // time is that of the start, which makes failed recoveries count for the spacing too.
    shell->edit([&now](ShellFields& fields) {
        fields.recovering = true;
        fields.lastRecoveryAt = now;
    });
    // Needed wherever a recovery ends early: with recovering left set, no later one would get past
    // the first check.
    const auto endRecovery = [shell] {
        if (shell)
            shell->edit([](ShellFields& fields) { fields.recovering = false; });
    };
    const std::shared_ptr<TunnelControl> tunnel = shell->tunnel();
    try {
        co_await refreshMiravaAccess(shell->api(), *current.vpnDeviceId, current.installId,
                                     current.phone, u"no_handshake"_s);
    } catch (...) {
        // The service may still offer a working configuration below.
    }
    // Asks anew instead of joining a shared lookup, because one begun before the report above
    // could bring the earlier record.
    const std::optional<NetvaneClientLookup> lookup = co_await lookupVpnAccess(shell, 3);
    const std::optional<NetvaneClientConfig> config =
        lookup ? selectMiravaConfig(*lookup) : std::nullopt;
    if (!shell || !config) {
        endRecovery();
        co_return;
    }
    try {
        const QString text = co_await fetchVpnConfigWithRetry(shell, config->id);
        // A switch the user started meanwhile decides what runs.
        if (!shell || shell->fields().vpnBusy) {
            endRecovery();
            co_return;
        }
        const AwgTunnelStatus status = co_await tunnel->connect(text);
        if (!shell)
            co_return;
        co_await rememberConnectedConfig(shell, config->id);
        if (!shell)
            co_return;
        // Zeroing the count gives the new connection a full series of refreshes before another
        // recovery.
        shell->edit([&status](ShellFields& fields) {
            fields.unusableCount = 0;
            fields.tunnelStatus = status;
            fields.recovering = false;
        });
    } catch (...) {
        endRecovery();
    }
}

} // namespace mirava
