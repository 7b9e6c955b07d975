/*
 * Fetches one picture and lets failures reach the caller as exceptions.
 */
#include "look/daily_look_picture_request.h"

#include "net/http_request.h"
#include "net/request_errors.h"

namespace mirava {

QCoro::Task<QByteArray> fetchDailyLookPicture(ServiceConfig service, QUrl url,
                                              RequestLimits limits) {
    HttpRequest request;
    request.url = std::move(url);
    const HttpResponse response =
        co_await sendHttpRequest(std::move(service), std::move(request), limits);
    // sendHttpRequest returns a 404 as an ordinary response, so without this check an error page
    // would pass for picture bytes.
    if (response.statusCode != 200) {
        throw FormatError(
            QStringLiteral("The look picture answered with status %1").arg(response.statusCode));
    }
    co_return response.body;
}

} // namespace mirava
