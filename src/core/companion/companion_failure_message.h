#pragma once

#include <QString>
#include <exception>

namespace mirava {

// The fixed Latin short name of a failure's kind: "timeout", "network",
// "format" or, for anything else, "unexpected".
QString companionFailureKind(const std::exception& failure);

// The one message the companion screen shows for a failed reply.
QString companionFailureMessage(const std::exception& failure);

} // namespace mirava
