/*
 * Asks for the day's manifest once and turns each expected failure into none, which lets the
 * caller fall back to its cached copy. The body is only decoded here, not checked as JSON.
 */
#include "look/daily_look_manifest_request.h"

#include "net/http_request.h"
#include "net/request_errors.h"
#include "net/strict_utf8.h"
#include "net/url_encoding.h"

namespace mirava {

QCoro::Task<std::optional<QString>> fetchDailyLookManifest(ServiceConfig service, QString dayText,
                                                           RequestLimits limits) {
    const QList<std::pair<QString, QString>> query{{QStringLiteral("day"), dayText}};
    HttpRequest request;
    // The address has to be built before service is moved into sendHttpRequest below.
    request.url = QUrl(service.origin + QStringLiteral("/mirava/content/daily-looks.json?") +
                       queryString(query));
    request.headers.append({QByteArrayLiteral("cache-control"), QByteArrayLiteral("no-cache")});

    HttpResponse response;
    // Only these three error types become none; any other exception reaches the awaiting caller.
    try {
        response = co_await sendHttpRequest(std::move(service), std::move(request), limits);
    } catch (const NetworkError&) {
        co_return std::nullopt;
    } catch (const TimeoutError&) {
        co_return std::nullopt;
    } catch (const FormatError&) {
        co_return std::nullopt;
    }
    if (response.statusCode != 200) {
        co_return std::nullopt;
    }
    try {
        co_return decodeUtf8Strictly(response.body);
    } catch (const FormatError&) {
        co_return std::nullopt;
    }
}

} // namespace mirava
