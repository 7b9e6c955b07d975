// Measures the processor time of a shown window that nobody touches, on the
// "Связь" section, while the shell's timer refreshes the tunnel status every
// 4 seconds. The tunnel runs with traffic, so every refresh starts the
// service query, walks the engine folder and starts the transfer query (the
// fake Windows tools from a temporary engine folder). The application runs
// offline. After a warm-up of 10 seconds it measures for SECONDS (60 by
// default) and prints the processor time of this process and of the tools it
// started, as a share of one core.
//
//   bench_idle_window [SECONDS]

#include "connection/awg_tunnel_control.h"
#include "platform/settings_store.h"
#include "screens/app/mirava_app.h"
#include "screens/shell/mirava_shell.h"
#include "shell/application_collaborators.h"
#include "shell/mirava_shell_state.h"
#include "support/fake_windows_tools.h"
#include "support/temp_data_dir.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

constexpr int warmUpSeconds = 10;

// Processor time used so far by this process and its ended children, in ms.
double processorMs() {
#ifdef Q_OS_UNIX
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    }
    return total;
#else
    return 0;
#endif
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 60;
    if (seconds <= 0) {
        std::fprintf(stderr, "bench_idle_window: SECONDS must be a positive number\n");
        return 2;
    }
    MiravaApp::prepare(app);

    const TempDataDir data;
    data.writeSettingsFile(R"({"mirava_name": "Вера", "mirava_phone": "+79990000010",
        "mirava_birthday": "1990-03-07", "mirava_enabled_modules": ["connection"],
        "mirava_modules_schema": 7})");
    const test::FakeWindowsTools tools;
    tools.setService(test::FakeWindowsTools::ServiceState::running);
    tools.setTransferOutput(u"peerkey\t4096\t512\n"_s);

    ShellDependencies deps;
    deps.openSettings = [path = data.settingsFilePath()] { return SettingsStore::open(path); };
    deps.collaborators = applicationCollaborators(deps.service, deps.clock);
    deps.tunnel = std::make_shared<AwgTunnelControl>(tools.environment());
    MiravaShell shell(new MiravaShellState(std::move(deps)));
    shell.resize(480, 900);
    shell.show();
    QObject::connect(&shell.state(), &MiravaShellState::changed, &shell, [&shell] {
        if (!shell.state().fields().loading && shell.state().fields().section != u"connection")
            shell.state().selectSection(u"connection"_s);
    });

    double startMs = 0;
    QTimer::singleShot(std::chrono::seconds(warmUpSeconds), &app, [&] { startMs = processorMs(); });
    QTimer::singleShot(std::chrono::seconds(warmUpSeconds + seconds), &app, [&] {
        const double usedMs = processorMs() - startMs;
        std::printf("idle window with the status tick, %d s: %.0f ms processor time, "
                    "%.2f %% of one core (status %s, %lld bytes)\n",
                    seconds, usedMs, usedMs / (seconds * 10.0),
                    qPrintable(shell.state().fields().tunnelStatus.state),
                    static_cast<long long>(shell.state().fields().tunnelStatus.receivedBytes));
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
