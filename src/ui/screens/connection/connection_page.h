#pragma once

#include "connection/awg_tunnel_status.h"

#include <QWidget>
#include <functional>

namespace mirava {

class VpnCard;

// The "connection" section: its title, a line on what the connection is
// for, the connection card and a note on the first connection.
class ConnectionPage : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionPage(std::function<void()> toggle, QWidget* parent = nullptr);

    void setValues(const AwgTunnelStatus& status, bool busy);
    VpnCard* card() const { return m_card; }

private:
    VpnCard* m_card;
};

} // namespace mirava
