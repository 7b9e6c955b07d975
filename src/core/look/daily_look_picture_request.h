#pragma once

#include "look/daily_look_manifest_request.h"
#include "net/request_limits.h"
#include "platform/service_config.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QUrl>

namespace mirava {

// The bytes of a published look picture at `url` (an https address the
// manifest rules accepted), fetched over a client of its own with the
// manifest's limits and no credentials. Throws FormatError for a status
// other than 200, NetworkError or TimeoutError when it can't be fetched.
QCoro::Task<QByteArray> fetchDailyLookPicture(ServiceConfig service, QUrl url,
                                              RequestLimits limits = dailyLookManifestLimits);

} // namespace mirava
