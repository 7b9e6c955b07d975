#pragma once

#include "connection/awg_tunnel_status.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace mirava {

// The tunnel as the connection control drives it. Failures are exceptions
// carrying the driver's message.
class TunnelControl {
public:
    virtual ~TunnelControl() = default;

    // Whether the system lets the tunnel be switched on.
    virtual QCoro::Task<bool> prepare() = 0;
    // Runs the tunnel with the configuration text.
    virtual QCoro::Task<AwgTunnelStatus> connect(QString configText) = 0;
    // Removes the tunnel; the status is then "down".
    virtual QCoro::Task<AwgTunnelStatus> disconnect() = 0;
    virtual QCoro::Task<AwgTunnelStatus> status() = 0;
};

} // namespace mirava
