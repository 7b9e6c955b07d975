/*
 * Runs the tunnel as a Windows service by starting the service control program, amneziawg.exe and
 * awg.exe and reading their exit codes and output. connect writes the configuration, leaves a
 * running service with an unchanged file alone, and otherwise removes the old service, waits for
 * it to go and installs the new one. status is the common probe by which the other operations
 * decide whether there is something to remove and whether a step took effect.
 */
#include "connection/windows_awg_tunnel_service.h"

#include "connection/allowed_ips_rewrite.h"
#include "connection/engine_folder_search.h"
#include "connection/tunnel_config_check.h"
#include "connection/tunnel_config_file.h"
#include "connection/tunnel_tool_output.h"
#include "connection/windows_awg_tunnel_exception.h"
#include "platform/process_runner.h"

#include <QDir>
#include <QFileInfo>

namespace mirava {
namespace {

// Twenty checks 250 ms apart give the service about 5 s to go, plus the time the queries
// themselves take.
constexpr int uninstallChecks = 20;
constexpr std::chrono::milliseconds uninstallCheckSpacing{250};

const QString damagedComponent =
    QStringLiteral("Компонент подключения Netvane повреждён. Переустановите Netvane.");
const QString invalidConfig = QStringLiteral("Получен некорректный конфиг.");
const QString uninstallFailed =
    QStringLiteral("Не удалось выключить предыдущее подключение Netvane.");
const QString stillUninstalling = QStringLiteral(
    "Windows ещё завершает предыдущее подключение. Подождите несколько секунд и повторите.");
const QString installRefused = QStringLiteral(
    "Windows не разрешила включить подключение. Запустите Netvane от имени администратора.");

// Argument lists, built outside the coroutines: GCC cannot compile a string
// literal's static data inside a coroutine body.
QStringList serviceQueryArguments() {
    return {QStringLiteral("query"), WindowsAwgTunnelService::serviceName};
}

QStringList transferArguments() {
    return {QStringLiteral("show"), WindowsAwgTunnelService::tunnelName,
            QStringLiteral("transfer")};
}

QStringList uninstallArguments() {
    return {QStringLiteral("/uninstalltunnelservice"), WindowsAwgTunnelService::tunnelName};
}

QStringList installArguments(const QString& configFile) {
    return {QStringLiteral("/installtunnelservice"), QDir::toNativeSeparators(configFile)};
}

// Runs a program within `limit`. A program that cannot be started, crashes
// or outlives its limit gives nothing.
QCoro::Task<std::optional<ProcessResult>> runWithin(QString program, QStringList arguments,
                                                    std::chrono::milliseconds limit) {
    // An empty result means that the program did not run to its end; a program that ran and failed
    // still gives its result with a nonzero exit code, so callers test both.
    ProcessOptions options;
    options.timeLimit = limit;
    try {
        co_return co_await ProcessRunner::run(QDir::toNativeSeparators(program),
                                              std::move(arguments), options);
    } catch (const ProcessRunError&) {
        co_return std::nullopt;
    }
}

} // namespace

WindowsAwgTunnelService::WindowsAwgTunnelService(WindowsAwgTunnelEnvironment environment)
    : m_env(std::move(environment)) {}

QString WindowsAwgTunnelService::findExecutable() const {
    // A missing folder and a missing program give the same message, as reinstalling is the remedy
    // for both.
    if (!QFileInfo(m_env.engineFolder).isDir())
        throw WindowsAwgTunnelException(damagedComponent);
    const std::optional<QString> manager =
        findFileInFolderTree(m_env.engineFolder, u"amneziawg.exe");
    if (!manager)
        throw WindowsAwgTunnelException(damagedComponent);
    return *manager;
}

std::optional<QString> WindowsAwgTunnelService::findToolExecutable() const {
    // Absence is not an error here, unlike for the manager: without this tool only the received
    // bytes are unknown and read as 0.
    return findFileInFolderTree(m_env.engineFolder, u"awg.exe");
}

WrittenTunnelConfig WindowsAwgTunnelService::writeConfig(const QString& configText) const {
    // Checked before the file is touched, so a rejected text leaves the earlier configuration in
    // place.
    if (!isInstallableTunnelConfig(configText))
        throw WindowsAwgTunnelException(invalidConfig);
    const QString filePath =
        QDir(m_env.configFolder).filePath(tunnelName + QLatin1StringView(".conf"));
    // The rewritten text is what the file holds, so it is also what the comparison with the old
    // content has to use.
    const bool changed = replacePrivateTextFile(filePath, rewriteAllowedIps(configText));
    return {filePath, changed};
}

QCoro::Task<WindowsAwgTunnelState> WindowsAwgTunnelService::status() const {
    const std::optional<ProcessResult> query = co_await runWithin(
        m_env.serviceControlProgram, serviceQueryArguments(), m_env.queryTimeLimit);
    // The query exits with an error code when the service does not exist. A query that could not
    // run or took too long gives the same "nothing" state.
    if (!query || query->exitCode != 0)
        co_return WindowsAwgTunnelState{};
    WindowsAwgTunnelState state;
    state.installed = true;
    state.running = serviceQueryShowsRunning(query->standardOutput, query->standardError);
    // The second program is started only for a running service, so the probe of a stopped one
    // costs a single query.
    if (state.running)
        state.receivedBytes = co_await transferStats();
    co_return state;
}

QCoro::Task<qint64> WindowsAwgTunnelService::transferStats() const {
    const std::optional<QString> tool = findToolExecutable();
    if (!tool)
        co_return 0;
    const std::optional<ProcessResult> transfer =
        co_await runWithin(*tool, transferArguments(), m_env.queryTimeLimit);
    if (!transfer || transfer->exitCode != 0)
        co_return 0;
    co_return receivedBytesFromTransfer(transfer->standardOutput);
}

QCoro::Task<> WindowsAwgTunnelService::uninstallIfPresent(QString managerPath) const {
    // Makes the call harmless when there is nothing to remove, so connect and disconnect need no
    // check of their own.
    if (!(co_await status()).installed)
        co_return;
    const std::optional<ProcessResult> uninstall =
        co_await runWithin(managerPath, uninstallArguments(), m_env.managerTimeLimit);
    if (!uninstall || uninstall->exitCode != 0)
        throw WindowsAwgTunnelException(uninstallFailed);
    // Windows removes a service only once it has stopped.
    for (int check = 0; check < uninstallChecks; ++check) {
        // Checked before pausing, so a service that is already gone costs no wait.
        if (!(co_await status()).installed)
            co_return;
        co_await m_env.pause(uninstallCheckSpacing);
    }
    throw WindowsAwgTunnelException(stillUninstalling);
}

QCoro::Task<WindowsAwgTunnelState> WindowsAwgTunnelService::connect(QString configText) const {
    // Found before the configuration is written: with a damaged engine folder the call fails
    // without changing the file.
    const QString manager = findExecutable();
    const WrittenTunnelConfig config = writeConfig(configText);
    const WindowsAwgTunnelState current = co_await status();
    // Both conditions matter: a changed file needs a reinstall even while the service runs, and a
    // stopped service needs one even if the file is the same.
    if (current.running && !config.changed)
        co_return current;
    co_await uninstallIfPresent(manager);
    const std::optional<ProcessResult> install =
        co_await runWithin(manager, installArguments(config.filePath), m_env.managerTimeLimit);
    // Exit code 0 only says that the manager succeeded; the state returned comes from a fresh
    // query.
    if (install && install->exitCode == 0)
        co_return co_await status();
    // The service may run even though the manager reported a failure.
    const WindowsAwgTunnelState after = co_await status();
    if (after.running)
        co_return after;
    // A manager that did not start or ran out of time has no error text, and neither has one that
    // printed only blanks; both fall back to the general sentence.
    const QString reason = install ? install->standardError.trimmed() : QString();
    throw WindowsAwgTunnelException(reason.isEmpty() ? installRefused : reason);
}

QCoro::Task<WindowsAwgTunnelState> WindowsAwgTunnelService::disconnect() const {
    const QString manager = findExecutable();
    co_await uninstallIfPresent(manager);
    // No further query is needed: the call above returns only after a status that showed no
    // installed service, and throws otherwise.
    co_return WindowsAwgTunnelState{};
}

} // namespace mirava
