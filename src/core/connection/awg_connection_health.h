#pragma once

#include "connection/awg_tunnel_status.h"

namespace mirava {

// How the connection card describes the tunnel.
enum class AwgConnectionHealth {
    disconnected, // the tunnel service does not run
    noInternet,   // it runs, but nothing has come through it
    working,      // it runs and traffic comes through it
};

AwgConnectionHealth awgConnectionHealth(const AwgTunnelStatus& status);

} // namespace mirava
