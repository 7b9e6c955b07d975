#pragma once

#include "connection/awg_tunnel_status.h"
#include "connection/windows_awg_tunnel_service.h"

#include <QCoro/QCoroTask>

namespace mirava {

// The tunnel as the rest of the application sees it: connects, disconnects
// and reports an AwgTunnelStatus. Driver failures pass through as
// WindowsAwgTunnelException.
class AwgTunnelService {
public:
    explicit AwgTunnelService(WindowsAwgTunnelEnvironment environment);

    // Whether a permission step must come first: never on Windows.
    bool prepare() const { return true; }
    QCoro::Task<AwgTunnelStatus> connect(QString configText) const;
    // Always "down" with nothing received.
    QCoro::Task<AwgTunnelStatus> disconnect() const;
    QCoro::Task<AwgTunnelStatus> status() const;

private:
    WindowsAwgTunnelService m_driver;
};

} // namespace mirava
