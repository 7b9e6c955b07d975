#pragma once

#include <QtGlobal>
#include <chrono>

namespace mirava {

// The largest body of an answer that carries a small JSON document (a
// forecast, a manifest, an event or chat reply).
inline constexpr qint64 smallAnswerMaxBytes = 256 * 1024;

// The limits of one HTTP request. `connect` runs from issuing the request
// until it has been sent (TCP and TLS included); `responseBegin` runs from
// then until the response headers arrive; `bodyComplete` runs from the
// headers until the whole body has arrived. A body longer than
// `maxBodyBytes` ends the request as soon as it is seen to be longer.
struct RequestLimits {
    std::chrono::milliseconds connect;
    std::chrono::milliseconds responseBegin;
    std::chrono::milliseconds bodyComplete = std::chrono::seconds(20);
    qint64 maxBodyBytes = smallAnswerMaxBytes;
};

} // namespace mirava
