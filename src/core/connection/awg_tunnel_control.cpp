/*
 * Adapts the tunnel service to the TunnelControl interface. prepare wraps a plain bool in a task;
 * the other three are not coroutines themselves but hand on the service's own task.
 */
#include "connection/awg_tunnel_control.h"

namespace mirava {

AwgTunnelControl::AwgTunnelControl(WindowsAwgTunnelEnvironment environment)
    : m_service(std::move(environment)) {}

QCoro::Task<bool> AwgTunnelControl::prepare() {
    co_return m_service.prepare();
}

QCoro::Task<AwgTunnelStatus> AwgTunnelControl::connect(QString configText) {
    return m_service.connect(std::move(configText));
}

QCoro::Task<AwgTunnelStatus> AwgTunnelControl::disconnect() {
    return m_service.disconnect();
}

QCoro::Task<AwgTunnelStatus> AwgTunnelControl::status() {
    return m_service.status();
}

} // namespace mirava
