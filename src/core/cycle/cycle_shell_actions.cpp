/*
 * Links the cycle settings to the shell: one function stores them and then publishes them in the
 * shell's fields, the other selects the cycle section.
 */
#include "cycle/cycle_shell_actions.h"

#include "cycle/stored_cycle_settings.h"
#include "platform/settings_store.h"
#include "shell/mirava_shell_state.h"

namespace mirava {

namespace {

const QString cycleModule = QStringLiteral("cycle");

} // namespace

QCoro::Task<> saveCycle(QPointer<MiravaShellState> shell, CycleSettings settings) {
    if (!shell)
        co_return;
    const std::shared_ptr<SettingsStore> store = co_await shell->settings();
    // The shell can be destroyed while the coroutine is suspended, so the guarded pointer is
    // tested again after every co_await.
    if (!shell)
        co_return;
    // The local shared_ptr keeps the store alive during the writes even if the shell goes away.
    co_await writeStoredCycleSettings(*store, settings);
    if (!shell)
        co_return;
    shell->edit([&settings](ShellFields& fields) { fields.cycleSettings = settings; });
}

void openCycleFromAssistant(MiravaShellState& shell) {
    if (!shell.fields().enabledModules.contains(cycleModule))
        return;
    shell.selectSection(cycleModule);
}

} // namespace mirava
