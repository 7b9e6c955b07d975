/*
 * Maps a tunnel status to a health value; the state is tested first, so received bytes count only
 * while it is "up".
 */
#include "connection/awg_connection_health.h"

namespace mirava {

AwgConnectionHealth awgConnectionHealth(const AwgTunnelStatus& status) {
    if (status.state != QLatin1String("up"))
        return AwgConnectionHealth::disconnected;
    return status.receivedBytes > 0 ? AwgConnectionHealth::working
                                    : AwgConnectionHealth::noInternet;
}

} // namespace mirava
