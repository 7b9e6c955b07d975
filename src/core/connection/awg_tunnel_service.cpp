/*
 * Wraps the driver's calls and turns the state it reports into the application's status.
 */
#include "connection/awg_tunnel_service.h"

namespace mirava {
namespace {

AwgTunnelStatus toStatus(const WindowsAwgTunnelState& state) {
    return {state.running ? QStringLiteral("up") : QStringLiteral("down"), state.receivedBytes};
}

} // namespace

AwgTunnelService::AwgTunnelService(WindowsAwgTunnelEnvironment environment)
    : m_driver(std::move(environment)) {}

QCoro::Task<AwgTunnelStatus> AwgTunnelService::connect(QString configText) const {
    co_return toStatus(co_await m_driver.connect(std::move(configText)));
}

QCoro::Task<AwgTunnelStatus> AwgTunnelService::disconnect() const {
    // Awaited first, so a driver failure is thrown from here and the "down" status is returned
    // only after a disconnect that succeeded.
    co_await m_driver.disconnect();
    co_return AwgTunnelStatus{};
}

QCoro::Task<AwgTunnelStatus> AwgTunnelService::status() const {
    co_return toStatus(co_await m_driver.status());
}

} // namespace mirava
