#pragma once

#include "connection/awg_tunnel_service.h"
#include "connection/tunnel_control.h"

namespace mirava {

// The AmneziaWG tunnel service as the connection control drives it.
class AwgTunnelControl final : public TunnelControl {
public:
    explicit AwgTunnelControl(WindowsAwgTunnelEnvironment environment);

    QCoro::Task<bool> prepare() override;
    QCoro::Task<AwgTunnelStatus> connect(QString configText) override;
    QCoro::Task<AwgTunnelStatus> disconnect() override;
    QCoro::Task<AwgTunnelStatus> status() override;

private:
    AwgTunnelService m_service;
};

} // namespace mirava
