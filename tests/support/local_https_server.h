#pragma once

#include "platform/service_config.h"
#include "support/test_certificate.h"

#include <QByteArray>
#include <QHash>
#include <QHttpServer>
#include <QList>
#include <QObject>
#include <QUrl>
#include <chrono>
#include <functional>
#include <utility>

namespace mirava {

using HeaderPairs = QList<std::pair<QByteArray, QByteArray>>;

// One request as the server received it.
struct ReceivedRequest {
    QByteArray method; // "GET", "POST", ...
    QUrl url;          // path and query as sent
    HeaderPairs headers;
    QByteArray body;

    // Path and query as sent, e.g. "/api/x?a=1".
    QString target() const;
    bool hasHeader(QByteArrayView name) const;
    // The first header of that name (compared without case); empty if none.
    QByteArray header(QByteArrayView name) const;
};

// What a route answers. `status` must be a standard HTTP status code.
// With a `delay` the headers are sent only after it, without blocking the
// server meanwhile. With a `dripInterval` the body follows the headers
// `dripBytes` at a time, one piece per interval; an `endless` body has no
// declared length and repeats until the client goes away.
struct CannedResponse {
    int status = 200;
    QByteArray body;
    HeaderPairs headers;
    std::chrono::milliseconds delay{0};
    std::chrono::milliseconds dripInterval{0};
    qsizetype dripBytes = 1;
    bool endless = false;
};

// A real HTTPS server on 127.0.0.1 with a free port, using the shared test
// certificate. Requests are recorded, then answered by the route registered
// for their method and path (query ignored), or by the fallback, or with 404.
class LocalHttpsServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<CannedResponse(const ReceivedRequest&)>;

    // Starts listening; throws std::runtime_error if it can't.
    explicit LocalHttpsServer(QObject* parent = nullptr);

    void route(const QByteArray& method, const QString& path, Handler handler);
    void route(const QByteArray& method, const QString& path, CannedResponse response);
    // Answers requests that no route matches.
    void setFallback(Handler handler);

    quint16 port() const { return m_port; }
    // "https://127.0.0.1:<port>"
    QString origin() const;
    // A configuration pointing at this server that trusts its certificate.
    ServiceConfig serviceConfig(const QString& accessToken = QStringLiteral("test-token")) const;

    const QList<ReceivedRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

private:
    void answer(const QHttpServerRequest& request, QHttpServerResponder&& responder);

    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, Handler> m_routes; // key: "METHOD path"
    Handler m_fallback;
    QList<ReceivedRequest> m_requests;
};

} // namespace mirava
