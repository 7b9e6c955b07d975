#pragma once

#include <QString>

namespace mirava {

// A newer build announced by the service.
struct NetvaneInternalUpdate {
    QString version;           // shown as given; may be empty
    int minSupportedBuild = 0; // the lowest build still supported
    QString url;               // https download address on the service host
    QString notes;             // may be empty
};

} // namespace mirava
