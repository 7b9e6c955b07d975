#pragma once

#include "net/request_limits.h"
#include "platform/service_config.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

namespace mirava {

// The manifest client's limits: 6 s to connect, 8 s for the answer to begin,
// 8 s more for its body, which must be a small JSON answer.
inline constexpr RequestLimits dailyLookManifestLimits{
    std::chrono::seconds(6), std::chrono::seconds(8), std::chrono::seconds(8), smallAnswerMaxBytes};

// GETs origin + "/mirava/content/daily-looks.json?day=<dayText>" with
// "cache-control: no-cache" and nothing else of ours (no token, no
// installation ID), over a client of its own that is torn down afterwards.
// Gives the body of a status 200 answer that is valid UTF-8; none for any
// other status, a network failure, a time-out, a body over the limit or an
// invalid body.
QCoro::Task<std::optional<QString>> fetchDailyLookManifest(ServiceConfig service, QString dayText,
                                                           RequestLimits limits);

} // namespace mirava
