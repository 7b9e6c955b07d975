#pragma once

#include "connection/windows_awg_tunnel_environment.h"
#include "connection/windows_awg_tunnel_state.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace mirava {

// The configuration file as written, and whether its content changed.
struct WrittenTunnelConfig {
    QString filePath;
    bool changed = false;
};

// Drives the single tunnel "nvpc" through the AmneziaWG tools for Windows:
// writes its configuration, installs and removes it as the Windows service
// "AmneziaWGTunnel$nvpc" and asks whether it runs and what it received.
// Keeps no state of its own: every operation looks at the system afresh.
// Failures are WindowsAwgTunnelException; file system errors pass as they
// are.
class WindowsAwgTunnelService {
public:
    static constexpr QLatin1StringView tunnelName{"nvpc"};
    static constexpr QLatin1StringView serviceName{"AmneziaWGTunnel$nvpc"};

    explicit WindowsAwgTunnelService(WindowsAwgTunnelEnvironment environment);

    // Installs the tunnel with `configText` unless it already runs with it.
    QCoro::Task<WindowsAwgTunnelState> connect(QString configText) const;
    // Removes the tunnel service; gives the "nothing" state.
    QCoro::Task<WindowsAwgTunnelState> disconnect() const;
    QCoro::Task<WindowsAwgTunnelState> status() const;

    // The tunnel manager amneziawg.exe in the engine folder; throws when the
    // folder or the program is missing.
    QString findExecutable() const;
    // The tunnel tool awg.exe in the engine folder, if there is one.
    std::optional<QString> findToolExecutable() const;
    // Writes the configuration file "nvpc.conf" in the config folder,
    // replacing it atomically and readable by the current user only; throws
    // when the text is no tunnel configuration or carries scripts.
    WrittenTunnelConfig writeConfig(const QString& configText) const;
    // Removes the tunnel service if it exists and waits until it is gone.
    QCoro::Task<> uninstallIfPresent(QString managerPath) const;
    // Bytes received through the tunnel, summed over its peers; 0 on any
    // failure.
    QCoro::Task<qint64> transferStats() const;

private:
    WindowsAwgTunnelEnvironment m_env;
};

} // namespace mirava
