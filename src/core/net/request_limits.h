#pragma once

#include <chrono>

namespace mirava {

// The two time limits of one HTTP request. `connect` runs from issuing the
// request until it has been sent (TCP and TLS included); `responseBegin` runs
// from then until the response headers arrive.
struct RequestLimits {
    std::chrono::milliseconds connect;
    std::chrono::milliseconds responseBegin;
};

} // namespace mirava
