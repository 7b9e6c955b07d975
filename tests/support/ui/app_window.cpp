/*
 * Builds and shows a whole application window for a test: the constructor gathers the fakes and
 * options into one ShellDependencies, which a new MiravaShellState takes over inside the
 * MiravaApp.
 */
#include "support/ui/app_window.h"

#include "platform/settings_store.h"
#include "screens/shell/mirava_shell.h"
#include "shell/application_collaborators.h"
#include "shell/application_settings.h"
#include "shell/mirava_shell_state.h"

namespace mirava::test {

AppWindow::AppWindow(const TempDataDir& data, AppWindowOptions options)
    : clock(std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 7), QTime(9, 0)))) {
    ShellDependencies dependencies;
    dependencies.clock = clock;
    dependencies.openSettings = [file = data.settingsFilePath()] {
        return openApplicationSettings(file);
    };
    dependencies.secureStore = std::move(options.secureStore);
    // Copied, not moved, because the collaborators below are built from options.service as well.
    dependencies.service = options.service;
    dependencies.urlOpener = std::move(options.urlOpener);
    if (options.refreshInterval)
        dependencies.refreshInterval = *options.refreshInterval;
    // The state and the collaborators get the same FakeClock as the public member, so a test that
    // moves it moves the time for both.
    dependencies.collaborators = applicationCollaborators(options.service, clock);
    app = std::make_unique<MiravaApp>(new MiravaShellState(std::move(dependencies)));
    app->resize(options.size);
    app->show();
}

MiravaShellState& AppWindow::state() const {
    return app->shell().state();
}

} // namespace mirava::test
