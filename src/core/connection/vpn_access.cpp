/*
 * Gets the user's access record and configuration texts from the service, with retries.
 * ensureVpnAccess joins the unfinished lookup stored in the shell or starts a detached one, whose
 * outcome reaches its waiters through the PendingAccessLookup. The shell is held by QPointer and
 * may vanish during a co_await, so it is tested again before further use.
 */
#include "connection/vpn_access.h"

#include "async/detached.h"
#include "connection/client_access_requests.h"
#include "connection/config_choice.h"
#include "connection/pending_access_lookup.h"
#include "shell/mirava_shell_state.h"

#include <exception>

namespace mirava {
namespace {

VpnAccessError shellGone() {
    return VpnAccessError("The window closed during the access lookup");
}

QCoro::Task<> runSharedLookup(QPointer<MiravaShellState> shell,
                              std::shared_ptr<PendingAccessLookup> pending) {
    try {
        const std::optional<NetvaneClientLookup> lookup = co_await lookupVpnAccess(shell, 3);
        if (!lookup || miravaConfigs(*lookup).isEmpty())
            throw VpnAccessError("No usable connection configuration");
        pending->succeed(*lookup);
    } catch (...) {
        // Waiters learn the outcome only through this object, so an exception, the VpnAccessError
        // above included, has to end here as a failure.
        pending->fail(std::current_exception());
    }
    // Clears only its own entry: the shell may hold a newer lookup by now.
    if (shell && shell->pendingAccess() == pending)
        shell->clearPendingAccess();
}

} // namespace

QCoro::Task<std::optional<NetvaneClientLookup>> lookupVpnAccess(QPointer<MiravaShellState> shell,
                                                                int attempts) {
    if (!shell)
        co_return std::nullopt;
    // One series asks with one phone: a phone saved meanwhile starts a
    // series of its own.
    const NetvaneApi api = shell->api();
    const QString phone = shell->fields().phone;
    const QString installationId = shell->fields().installId;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (!shell)
            co_return std::nullopt;
        try {
            // The co_await stands inside the try so that a failed request is caught here instead
            // of leaving with the task.
            co_return co_await findClientByPhone(api, phone, installationId);
        } catch (...) {
            // Counts as a failed attempt.
        }
        // No pause follows the last attempt: three attempts wait twice, 1400 ms in all.
        if (attempt < attempts && shell)
            co_await shell->pause(accessLookupRetryDelay);
    }
    co_return std::nullopt;
}

QCoro::Task<NetvaneClientLookup> ensureVpnAccess(QPointer<MiravaShellState> shell) {
    if (!shell)
        throw shellGone();
    std::shared_ptr<PendingAccessLookup> pending = shell->pendingAccess();
    if (!pending || pending->finished()) {
        pending = std::make_shared<PendingAccessLookup>();
        // Stored before the start: a QCoro task runs at once up to its first suspension, and a
        // lookup that finished there would not find its own entry to clear.
        shell->setPendingAccess(pending);
        runDetached(runSharedLookup(shell, pending));
    }
    // Named: g++ 12 destroys a temporary awaiter twice in `co_return co_await`.
    PendingAccessLookup::Awaiter outcome = pending->result();
    NetvaneClientLookup lookup = co_await outcome;
    co_return lookup;
}

QCoro::Task<QString> fetchVpnConfigWithRetry(QPointer<MiravaShellState> shell, qint64 configId) {
    constexpr int attempts = 3;
    std::exception_ptr lastFailure;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (!shell)
            throw shellGone();
        // Read afresh for each attempt, so a phone changed during the pause is used by the next
        // one.
        const NetvaneApi api = shell->api();
        const QString phone = shell->fields().phone;
        const QString installationId = shell->fields().installId;
        try {
            co_return co_await fetchClientConfigText(api, configId, installationId, phone);
        } catch (...) {
            lastFailure = std::current_exception();
        }
        if (attempt < attempts && shell)
            co_await shell->pause(configFetchRetryDelay);
    }
    // Never null here: an attempt that did not return has stored its exception, and there is at
    // least one attempt.
    std::rethrow_exception(lastFailure);
}

} // namespace mirava
