// Measures one tunnel status refresh while the tunnel runs: the service
// query, the walk of the engine folder and the transfer query, each a
// process start of the fake Windows tools from a temporary engine folder.
// Prints the median and the 90th percentile over 200 refreshes and, on POSIX
// systems, the processor time per refresh of this process and of the tools,
// which a busy machine changes far less than the wall time.

#include "connection/awg_tunnel_service.h"
#include "support/fake_windows_tools.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

constexpr int warmUpRefreshes = 10;
constexpr int measuredRefreshes = 200;

// Processor time used so far, in milliseconds: by this process, and by its
// ended children.
struct ProcessorTime {
    double ownMs = 0;
    double childrenMs = 0;
};

ProcessorTime processorTime() {
#ifdef Q_OS_UNIX
    const auto millisecondsOf = [](int who) {
        rusage usage{};
        getrusage(who, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    };
    return {millisecondsOf(RUSAGE_SELF), millisecondsOf(RUSAGE_CHILDREN)};
#else
    return {};
#endif
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = std::size_t(fraction * double(values.size() - 1) + 0.5);
    return values.at(index);
}

QCoro::Task<> measure(const mirava::test::FakeWindowsTools& tools) {
    const mirava::AwgTunnelService tunnel(tools.environment());
    for (int i = 0; i < warmUpRefreshes; ++i)
        co_await tunnel.status();
    std::vector<double> refreshMs;
    bool allUsable = true;
    const ProcessorTime before = processorTime();
    for (int i = 0; i < measuredRefreshes; ++i) {
        QElapsedTimer timer;
        timer.start();
        const mirava::AwgTunnelStatus status = co_await tunnel.status();
        refreshMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        allUsable = allUsable && status.isUsable();
    }
    const ProcessorTime after = processorTime();
    std::printf("processor time per refresh: %.2f ms in the driver, %.2f ms in the tools\n",
                (after.ownMs - before.ownMs) / measuredRefreshes,
                (after.childrenMs - before.childrenMs) / measuredRefreshes);
    std::printf("status refresh: median %.2f ms, p90 %.2f ms (%d refreshes%s)\n",
                percentile(refreshMs, 0.5), percentile(refreshMs, 0.9), measuredRefreshes,
                allUsable ? "" : ", SOME NOT USABLE");
    QCoreApplication::exit(allUsable ? 0 : 1);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const mirava::test::FakeWindowsTools tools;
    // The engine as delivered: the two programs beside their libraries.
    for (const char* library : {"x64/wintun.dll", "x64/amneziawg-go.dll", "x64/libwg.dll"})
        tools.addEngineProgram(QString::fromLatin1(library));
    tools.setService(mirava::test::FakeWindowsTools::ServiceState::running);
    tools.setTransferOutput(QStringLiteral("a2V5MQ==\t1048576\t4096\na2V5Mg==\t2048\t512\n"));
    QTimer::singleShot(0, &app, [&tools] { measure(tools); });
    return QCoreApplication::exec();
}
