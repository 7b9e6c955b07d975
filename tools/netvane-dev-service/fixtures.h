#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

namespace mirava {

// A JSON fixture compiled into the service (":/netvane/<name>"), parsed once.
// A broken fixture is a build fault: it throws std::runtime_error.
const nlohmann::ordered_json& fixture(const QString& name);

// 31-bit FNV-1a over the UTF-8 bytes: the service's deterministic choices.
quint32 fnvHash(const QString& text);

} // namespace mirava
