/*
 * Awaits a given action and turns a SettingsWriteError into a notice, while other exceptions pass
 * on to the caller.
 */
#include "shell/save_failure_notice.h"

#include "platform/settings_store.h"
#include "shell/mirava_shell_state.h"

namespace mirava {

QString saveFailedNotice() {
    return QStringLiteral("Не удалось сохранить изменения. Попробуйте ещё раз.");
}

QCoro::Task<> reportingSaveFailure(QPointer<MiravaShellState> shell, QCoro::Task<> action) {
    try {
        co_await std::move(action);
    } catch (const SettingsWriteError&) {
        // The shell may have gone while the action ran; the error then ends here without a notice.
        if (shell)
            shell->notify(saveFailedNotice());
    }
}

} // namespace mirava
