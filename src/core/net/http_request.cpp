#include "net/http_request.h"

#include "async/event_loop_hop.h"
#include "net/request_errors.h"
#include "net/requests_in_flight.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>
#include <memory>
#include <optional>

namespace mirava {
namespace {

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// QNetworkAccessManager also reports an HTTP error status as a reply error
// (400 even as a "protocol" error); only connection, proxy and broken-framing
// errors mean that no whole answer arrived.
bool isTransportError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code > 0 && code < 200) || error == QNetworkReply::ProtocolFailure;
}

QSslConfiguration tlsConfiguration(const QList<QSslCertificate>& extraRoots) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!extraRoots.isEmpty()) {
        // Adding roots turns off the lazy loading of the system store, so
        // name the system roots explicitly; they are read once per process.
        static const QList<QSslCertificate> systemRoots = QSslConfiguration::systemCaCertificates();
        tls.setCaCertificates(systemRoots + extraRoots);
    }
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return tls;
}

QNetworkRequest networkRequest(const ServiceConfig& service, const HttpRequest& request) {
    QNetworkRequest result(request.url);
    for (const auto& [name, value] : request.headers) {
        result.setRawHeader(name, value);
    }
    result.setSslConfiguration(tlsConfiguration(service.extraTrustedRoots));
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        QNetworkRequest::SameOriginRedirectPolicy);
    // HTTP/1.1 only: the connect limit ends on requestSent, which the
    // HTTP/1.1 path reports reliably.
    result.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return result;
}

void startPreciseTimer(QTimer& timer, std::chrono::milliseconds interval) {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(interval);
}

} // namespace

QByteArray HttpResponse::header(QByteArrayView name) const {
    for (const auto& [headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QCoro::Task<HttpResponse> sendHttpRequest(ServiceConfig service, HttpRequest request,
                                          RequestLimits limits) {
    if (!service.isOnline()) {
        throw NetworkError(QNetworkReply::HostNotFoundError,
                           QStringLiteral("The service is unreachable: no service origin is "
                                          "configured"));
    }

    refuseRequestsWhenShuttingDown();

    const std::unique_ptr<QNetworkAccessManager, DeleteLater> manager(new QNetworkAccessManager);
    const QNetworkRequest qtRequest = networkRequest(service, request);
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(
        request.body.isEmpty()
            ? manager->sendCustomRequest(qtRequest, request.method)
            : manager->sendCustomRequest(qtRequest, request.method, request.body));

    trackRequestInFlight(manager.get(), reply.get());

    std::optional<TimeoutError::Limit> expired;
    QTimer connectTimer;
    QTimer responseTimer;
    QNetworkReply* const rawReply = reply.get();
    QObject::connect(&connectTimer, &QTimer::timeout, rawReply, [&expired, rawReply] {
        expired = TimeoutError::Limit::Connect;
        rawReply->abort();
    });
    QObject::connect(&responseTimer, &QTimer::timeout, rawReply, [&expired, rawReply] {
        expired = TimeoutError::Limit::Response;
        rawReply->abort();
    });
    QObject::connect(rawReply, &QNetworkReply::requestSent, &connectTimer,
                     [&connectTimer, &responseTimer, limits] {
                         connectTimer.stop();
                         startPreciseTimer(responseTimer, limits.responseBegin);
                     });
    QObject::connect(rawReply, &QNetworkReply::metaDataChanged, &responseTimer,
                     [&connectTimer, &responseTimer] {
                         connectTimer.stop();
                         responseTimer.stop();
                     });
    startPreciseTimer(connectTimer, limits.connect);

    co_await rawReply;
    connectTimer.stop();
    responseTimer.stop();
    // The reply is still inside its finished() signal; let that return first.
    co_await nextEventLoopTurn();

    if (expired) {
        throw TimeoutError(*expired, *expired == TimeoutError::Limit::Connect
                                         ? limits.connect
                                         : limits.responseBegin);
    }
    const QVariant status = rawReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = rawReply->error();
    if (!status.isValid() || isTransportError(error)) {
        throw NetworkError(error, rawReply->errorString());
    }
    HttpResponse response;
    response.statusCode = status.toInt();
    response.headers = rawReply->rawHeaderPairs();
    response.body = rawReply->readAll();
    co_return response;
}

} // namespace mirava
