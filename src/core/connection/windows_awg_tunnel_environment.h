#pragma once

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QString>
#include <chrono>
#include <functional>

namespace mirava {

class AppPaths;

// Where the tunnel driver finds its programs and keeps its file, and how long
// it lets each program run. Tests point it at a temporary engine folder.
struct WindowsAwgTunnelEnvironment {
    using Pause = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

    // The AmneziaWG tools: searched with all subfolders.
    QString engineFolder;
    // Where the tunnel configuration file is written.
    QString configFolder;
    // Windows' service control program; a bare name is looked up on the
    // system's search path.
    QString serviceControlProgram = QStringLiteral("sc.exe");
    // Limit of one service query or transfer query: a hung query counts as
    // a failed one.
    std::chrono::milliseconds queryTimeLimit{10'000};
    // Limit of one install or uninstall by the tunnel manager.
    std::chrono::milliseconds managerTimeLimit{60'000};
    // Waits between the checks for a service that is going away.
    Pause pause = [](std::chrono::milliseconds wait) { return QCoro::sleepFor(wait); };

    // The application's own setting: the "engine" folder beside the
    // executable, the "tunnels" folder in the data folder and Windows' own
    // service control program.
    static WindowsAwgTunnelEnvironment forApplication(const AppPaths& paths);
};

} // namespace mirava
