#pragma once

#include "net/request_limits.h"
#include "platform/service_config.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QUrl>

namespace mirava {

// A look picture's limits: the manifest's times to connect and to the
// answer, 20 s for a picture of up to 8 MiB to arrive.
inline constexpr RequestLimits dailyLookPictureLimits{
    std::chrono::seconds(6), std::chrono::seconds(8), std::chrono::seconds(20), 8 * 1024 * 1024};

// The bytes of a published look picture at `url` (an https address the
// manifest rules accepted), fetched over a client of its own with no
// credentials. Throws FormatError for a status other than 200 or a picture
// over the size limit, NetworkError or TimeoutError when it can't be fetched.
QCoro::Task<QByteArray> fetchDailyLookPicture(ServiceConfig service, QUrl url,
                                              RequestLimits limits = dailyLookPictureLimits);

} // namespace mirava
