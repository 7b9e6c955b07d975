#pragma once

#include <QtGlobal>

namespace mirava {

// What the driver learns from Windows about the tunnel service. The default
// is the "nothing" state: no service, nothing received.
struct WindowsAwgTunnelState {
    bool running = false;
    bool installed = false;   // the service query succeeded
    qint64 receivedBytes = 0; // summed over the peers; 0 when not running or unknown

    friend bool operator==(const WindowsAwgTunnelState&, const WindowsAwgTunnelState&) = default;
};

} // namespace mirava
