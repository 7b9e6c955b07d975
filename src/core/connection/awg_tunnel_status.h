#pragma once

#include <QString>

namespace mirava {

// The tunnel status the application shows: "up" while the tunnel service
// runs, else "down", and the bytes received through the tunnel.
struct AwgTunnelStatus {
    QString state = QStringLiteral("down");
    qint64 receivedBytes = 0;

    // The tunnel runs and traffic has come through it.
    bool isUsable() const { return state == QLatin1String("up") && receivedBytes > 0; }

    friend bool operator==(const AwgTunnelStatus&, const AwgTunnelStatus&) = default;
};

} // namespace mirava
