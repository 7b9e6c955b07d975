#include "async/detached.h"
#include "command_line.h"
#include "connection/awg_tunnel_control.h"
#include "data_folder_refusal.h"
#include "first_paint_exit.h"
#include "information_request.h"
#include "net/requests_in_flight.h"
#include "platform/app_paths.h"
#include "platform/config.h"
#include "platform/interrupted_saves.h"
#include "platform/qt_url_opener.h"
#include "platform/running_copy.h"
#include "platform/secure_store.h"
#include "platform/settings_store.h"
#include "running_copy_hand_off.h"
#include "screens/app/mirava_app.h"
#include "screens/app/window_placement_keeper.h"
#include "screens/shell/mirava_shell.h"
#include "screenshot_run.h"
#include "service_diagnostics.h"
#include "shell/application_collaborators.h"
#include "shell/application_settings.h"
#include "shell/mirava_shell_state.h"

#include <QApplication>
#include <QThreadPool>
#include <chrono>
#include <cstdio>

using namespace mirava;

namespace {

void printLine(const QString& line) {
    std::fprintf(stderr, "mirava: %s\n", qUtf8Printable(line));
}

// Brings the window in front of the others, out of the task bar when it was
// minimised, keeping it maximised when it was.
void bringForward(QWidget& window) {
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

// Shows the window until the event loop ends; the window and the shell
// state it owns are gone when this returns.
int runWindow(const CommandLine& options, ShellDependencies dependencies, RunningCopy& runningCopy,
              const QString& settingsPath) {
    MiravaApp window(new MiravaShellState(std::move(dependencies)));
    // Queued: the start-up can fail before exec() runs (a settings read that
    // ends at once), and exit() before the event loop starts is ignored.
    QObject::connect(
        &window.shell(), &MiravaShell::startUpFailed, QCoreApplication::instance(),
        [](const QString& message) {
            printLine(message);
            QCoreApplication::exit(1);
        },
        Qt::QueuedConnection);
    QObject::connect(&runningCopy, &RunningCopy::comeForwardRequested, &window,
                     [&window] { bringForward(window); });
    auto* placement = new WindowPlacementKeeper(window, settingsPath);
    if (options.size)
        window.resize(*options.size);
    if (options.screenshotPath)
        new ScreenshotRun(window, options.section, *options.screenshotPath);
    else if (options.quitAfterFirstPaint)
        new FirstPaintExit(window.shell().state(), &window);
    // Renders and measurements keep the size they are given.
    if (options.size || options.screenshotPath || options.quitAfterFirstPaint)
        window.show();
    else
        runDetached(placement->restoreAndShow());
    return QApplication::exec();
}

// Background requests (usage events, the update check, pictures) may still
// be in flight when the window goes. Each one's client has a worker thread
// that must end before the application object is destroyed.
constexpr std::chrono::seconds requestShutdownLimit{5};

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> exitCode = answerInformationRequest(argc, argv))
        return *exitCode;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirava"));

    CommandLine options;
    std::optional<AppPaths> paths;
    try {
        options = parseCommandLine(QApplication::arguments());
        if (options.information) {
            std::fputs(qUtf8Printable(*options.information), stdout);
            return 0;
        }
        paths.emplace(options.dataDir.value_or(QString()));
    } catch (const AppPathsError& error) {
        return refuseDataFolder(error, options.dataDir.has_value());
    } catch (const std::exception& error) {
        printLine(QString::fromUtf8(error.what()));
        return 2;
    }

    // One running copy per data folder: a later start hands over to the
    // first and ends.
    RunningCopy runningCopy(paths->dataDir());
    if (!runningCopy.claim()) {
        if (const std::optional<int> exitCode =
                handOffToRunningCopy(runningCopy, options.dataDir.has_value()))
            return *exitCode;
    }
    // Only this process saves the settings now, so no save is in progress.
    removeInterruptedSaves(paths->settingsFilePath());

    // Refused settings leave the application offline; it still runs.
    const LoadedConfig config =
        Config::load(paths->executableDir(), QProcessEnvironment::systemEnvironment());
    for (const QString& problem : config.problems)
        printLine(problem);
    setServiceProblemReporter(serviceProblemPrinter(printLine));

    MiravaApp::prepare(app);

    ShellDependencies dependencies;
    dependencies.openSettings = [file = paths->settingsFilePath()] {
        return openApplicationSettings(file);
    };
    dependencies.secureStore = openSecureStore(paths->dataDir());
    dependencies.service = config.service;
    dependencies.urlOpener = std::make_shared<QtUrlOpener>();
    dependencies.tunnel =
        std::make_shared<AwgTunnelControl>(WindowsAwgTunnelEnvironment::forApplication(*paths));
    dependencies.collaborators = applicationCollaborators(config.service, dependencies.clock);

    const int exitCode =
        runWindow(options, std::move(dependencies), runningCopy, paths->settingsFilePath());
    endRequestsInFlight(requestShutdownLimit);
    // The last settings saves land before the folder is let go.
    QThreadPool::globalInstance()->waitForDone();
    return exitCode;
}
