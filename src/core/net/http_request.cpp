#include "net/http_request.h"

#include "async/event_loop_hop.h"
#include "net/reply_finished.h"
#include "net/reply_watch.h"
#include "net/request_errors.h"
#include "net/requests_in_flight.h"
#include "platform/service_problem.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslError>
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

void reportTlsProblem(const QUrl& url, const QList<QSslError>& errors) {
    const QString origin = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery |
                                        QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                               .toString();
    if (const std::optional<ServiceProblem> problem = tlsProblem(origin, errors))
        reportServiceProblem(*problem);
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

    QList<QSslError> tlsErrors;
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, reply.get(),
                     [&tlsErrors](const QList<QSslError>& errors) { tlsErrors = errors; });

    ReplyWatch watch(reply.get(), limits);
    ReplyFinished finished(reply.get());
    co_await finished;
    // A refused or aborted connection can have Qt's network thread queue a
    // second error for the finished reply, which Qt then warns about: what
    // is still queued for it is of no use any more.
    QCoreApplication::removePostedEvents(reply.get(), QEvent::MetaCall);
    // The reply is still inside its finished() signal; let that return first.
    co_await nextEventLoopTurn();
    QCoreApplication::removePostedEvents(reply.get(), QEvent::MetaCall);

    watch.finish();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    if (!status.isValid() || isTransportError(error)) {
        if (error == QNetworkReply::SslHandshakeFailedError)
            reportTlsProblem(request.url, tlsErrors);
        throw NetworkError(error, reply->errorString());
    }
    HttpResponse response;
    response.statusCode = status.toInt();
    response.headers = reply->rawHeaderPairs();
    response.body = watch.takeBody();
    co_return response;
}

} // namespace mirava
