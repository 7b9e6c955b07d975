#pragma once

#include "net/request_limits.h"
#include "platform/service_config.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoro/QCoroTask>
#include <QList>
#include <QUrl>
#include <utility>

namespace mirava {

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method = QByteArrayLiteral("GET");
    QUrl url;
    HttpHeaders headers;
    QByteArray body; // sent only when not empty
};

// Any HTTP answer, whatever its status.
struct HttpResponse {
    int statusCode = 0;
    HttpHeaders headers;
    QByteArray body;

    // The first header of that name (compared without case); empty if none.
    QByteArray header(QByteArrayView name) const;
};

// Sends one request over an HTTP client of its own that is torn down when
// the request ends. TLS verification stays on, trusting the system roots plus
// `service.extraTrustedRoots`; redirects are followed within the same origin
// only, so credentials never travel to another host.
//
// Throws NetworkError at once when `service` is offline or shutdown has begun
// (requests_in_flight.h), and for failures below HTTP (an aborted request
// included); TimeoutError (aborting the request) when `limits.connect` runs
// out before the request is sent, `limits.responseBegin` before the response
// headers arrive or `limits.bodyComplete` before the whole body has arrived;
// FormatError (aborting the request as soon as it is seen) when the body is
// longer than `limits.maxBodyBytes`. Any HTTP status is a normal result.
QCoro::Task<HttpResponse> sendHttpRequest(ServiceConfig service, HttpRequest request,
                                          RequestLimits limits);

} // namespace mirava
