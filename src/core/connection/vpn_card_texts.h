#pragma once

#include "connection/awg_tunnel_status.h"

#include <QString>

namespace mirava {

// What the connection card says in its situation.
struct VpnCardTexts {
    QString headline;
    QString detail;
    // Whether the line about the access bound to the profile's phone shows.
    bool showsPhoneBinding = true;
};

// By the busy flag first, then by the health of the status.
VpnCardTexts vpnCardTexts(const AwgTunnelStatus& status, bool busy);

QString vpnPhoneBindingText();

} // namespace mirava
