#pragma once

#include <QString>

namespace mirava {

// Whether a configuration text received from the service may be installed:
// it has an "[Interface]" and a "[Peer]" section (exact case) and no script
// hook (PreUp, PostUp, PreDown, PostDown). The tunnel service runs with
// system rights, and scripts in a downloaded configuration would run with
// them wherever script execution is enabled.
bool isInstallableTunnelConfig(const QString& configText);

} // namespace mirava
