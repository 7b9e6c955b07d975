/*
 * Builds the tunnel driver's environment from the application's folders. The paths are only
 * joined, not checked or created, and the time limits and the pause keep the defaults of the
 * struct.
 */
#include "connection/windows_awg_tunnel_environment.h"

#include "connection/system_service_control.h"
#include "platform/app_paths.h"

#include <QDir>

namespace mirava {

WindowsAwgTunnelEnvironment WindowsAwgTunnelEnvironment::forApplication(const AppPaths& paths) {
    WindowsAwgTunnelEnvironment environment;
    environment.engineFolder = QDir(paths.executableDir()).filePath(QStringLiteral("engine"));
    environment.configFolder = QDir(paths.dataDir()).filePath(QStringLiteral("tunnels"));
    environment.serviceControlProgram = systemServiceControlProgram();
    return environment;
}

} // namespace mirava
