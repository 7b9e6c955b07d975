#pragma once

#include "connection/netvane_client_lookup.h"

#include <QList>
#include <optional>

namespace mirava {

// The usable configurations of a record in choice order: preferred ones
// first, then by id, highest first.
QList<NetvaneClientConfig> miravaConfigs(const NetvaneClientLookup& lookup);

// The first usable configuration for Windows in choice order, else the
// first usable one; nothing when none is usable.
std::optional<NetvaneClientConfig> selectMiravaConfig(const NetvaneClientLookup& lookup);

// What a switch by the user connects with: of the usable configurations
// for Windows the one with the highest id, whether preferred or not; without
// any, the choice of selectMiravaConfig.
std::optional<NetvaneClientConfig> configForSwitchingOn(const NetvaneClientLookup& lookup);

} // namespace mirava
