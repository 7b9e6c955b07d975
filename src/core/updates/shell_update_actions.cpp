#include "updates/shell_update_actions.h"

#include "async/event_loop_hop.h"
#include "shell/mirava_shell_state.h"
#include "updates/internal_update_service.h"

using namespace Qt::StringLiterals;

namespace mirava {

QString updateInstallRetryNotice() {
    return u"Разрешите установку обновлений и нажмите «Обновить» ещё раз."_s;
}

QCoro::Task<> checkShellForUpdate(QPointer<MiravaShellState> shell) {
    if (!shell) {
        co_return;
    }
    const InternalUpdateService updates = shell->updates();
    std::optional<NetvaneInternalUpdate> update;
    try {
        update = co_await updates.check();
    } catch (...) {
        // No network, a time-out or a malformed file: the user sees nothing.
        co_return;
    }
    if (!shell || !update) {
        co_return;
    }
    shell->edit([&update](ShellFields& fields) { fields.update = *update; });
}

QCoro::Task<> installShellUpdate(QPointer<MiravaShellState> shell) {
    if (!shell || !shell->fields().update || shell->fields().installingUpdate) {
        co_return;
    }
    const QString url = shell->fields().update->url;
    shell->edit([](ShellFields& fields) { fields.installingUpdate = true; });
    // The system may take a while to start its handler; the progress state is
    // drawn first, and presses that arrive meanwhile find the hand-over
    // running.
    co_await nextEventLoopTurn();
    if (!shell) {
        co_return;
    }
    bool handedOver = true;
    try {
        shell->updates().install(url);
    } catch (const UpdateInstallError&) {
        handedOver = false;
    }
    if (!handedOver) {
        shell->notify(updateInstallRetryNotice());
    }
    shell->edit([](ShellFields& fields) { fields.installingUpdate = false; });
}

} // namespace mirava
