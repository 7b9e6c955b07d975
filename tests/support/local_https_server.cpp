/*
 * Answers HTTPS requests with prepared responses and keeps a record of what arrived. No routes are
 * registered with QHttpServer itself, so its missing handler passes requests to answer(), which
 * picks the response from this class's own table. The response then goes out at once, after a
 * delay, or in pieces. Delays and pieces run on timers, so the thread's event loop must be running
 * for them to be sent.
 */
#include "support/local_https_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <stdexcept>

namespace mirava {
namespace {

QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return QByteArrayLiteral("GET");
    case QHttpServerRequest::Method::Put:
        return QByteArrayLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QByteArrayLiteral("DELETE");
    case QHttpServerRequest::Method::Post:
        return QByteArrayLiteral("POST");
    case QHttpServerRequest::Method::Head:
        return QByteArrayLiteral("HEAD");
    case QHttpServerRequest::Method::Options:
        return QByteArrayLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch:
        return QByteArrayLiteral("PATCH");
    // Any other method is recorded, and can be routed, as "OTHER".
    default:
        return QByteArrayLiteral("OTHER");
    }
}

// Builds keys such as "GET /api/x". Registration and lookup both go through here, so the two
// always agree on the format; the method's case matters.
QString routeKey(const QByteArray& method, const QString& path) {
    return QString::fromLatin1(method) + u' ' + path;
}

// Writes the head at once and then the body piece by piece from a timer
// owned by the socket, so a client that goes away stops it. The responder
// stays with the timer: letting it go could end the answer.
void drip(QTcpSocket* socket, std::shared_ptr<QHttpServerResponder> responder,
          const CannedResponse& response) {
    // This head is written straight to the socket, not through the responder, so the status line
    // and the blank line after the headers have to be put together by hand.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    for (const auto& [name, value] : response.headers) {
        head += name + ": " + value + "\r\n";
    }
    // Without a declared length, the client can only take the closing of the connection as the end
    // of the body.
    head += response.endless
                ? QByteArray("Connection: close\r\n")
                : "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    socket->write(head + "\r\n");

    auto* timer = new QTimer(socket);
    // The count is shared through a pointer so that it carries over from one timeout to the next.
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, responder, response] {
        // Stopping on an empty body also keeps the modulo below from dividing by zero.
        if (socket->state() != QAbstractSocket::ConnectedState || response.body.isEmpty()) {
            timer->stop();
            return;
        }
        // With 5 bytes and `dripBytes` 2, the pieces start at 0, 2 and 4 and hold 2, 2 and 1
        // bytes. The count is then 5: a finite body stops, while an endless one starts again at 5
        // % 5 = 0. A piece never wraps past the end of the body.
        const qsizetype offset = *sent % response.body.size();
        socket->write(response.body.mid(offset, response.dripBytes));
        *sent += std::min(response.dripBytes, response.body.size() - offset);
        if (!response.endless && *sent >= response.body.size()) {
            timer->stop();
        }
    });
    // The first piece follows one interval after the head, not together with it.
    timer->start(response.dripInterval);
}

void send(QHttpServerResponder& responder, const CannedResponse& response) {
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(response.status));
    for (const auto& [name, value] : response.headers) {
        responder.writeHeader(name, value);
    }
    // The length is added here, so a canned response doesn't need to list it among its headers.
    responder.writeHeader(QByteArrayLiteral("Content-Length"),
                          QByteArray::number(response.body.size()));
    responder.writeBody(response.body);
}

} // namespace

QString ReceivedRequest::target() const {
    // The encoded form keeps percent escapes, and therefore fits in Latin-1.
    return QString::fromLatin1(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
}

// Tells a header sent with an empty value from one not sent, which header() can't do.
bool ReceivedRequest::hasHeader(QByteArrayView name) const {
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QByteArray ReceivedRequest::header(QByteArrayView name) const {
    for (const auto& [headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

LocalHttpsServer::LocalHttpsServer(QObject* parent) : QObject(parent) {
    const TestCertificate& certificate = TestCertificate::shared();
    m_server.sslSetup(certificate.certificate, certificate.privateKey);
    // The certificate and this handler are in place before listen(), so the first connection
    // already finds both.
    m_server.setMissingHandler(
        [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            answer(request, std::move(responder));
        });
    // Port 0 asks for a free port; listen() returns the one it got, or 0 on failure.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
    if (m_port == 0) {
        throw std::runtime_error("the local HTTPS server could not listen");
    }
}

void LocalHttpsServer::route(const QByteArray& method, const QString& path, Handler handler) {
    // Registering the same method and path again replaces the earlier handler.
    m_routes.insert(routeKey(method, path), std::move(handler));
}

void LocalHttpsServer::route(const QByteArray& method, const QString& path,
                             CannedResponse response) {
    route(method, path, [response](const ReceivedRequest&) { return response; });
}

void LocalHttpsServer::setFallback(Handler handler) {
    m_fallback = std::move(handler);
}

QString LocalHttpsServer::origin() const {
    return QStringLiteral("https://127.0.0.1:") + QString::number(m_port);
}

ServiceConfig LocalHttpsServer::serviceConfig(const QString& accessToken) const {
    ServiceConfig config;
    config.origin = origin();
    config.accessToken = accessToken;
    config.extraTrustedRoots = {TestCertificate::shared().certificate};
    return config;
}

void LocalHttpsServer::answer(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    ReceivedRequest received;
    received.method = methodName(request.method());
    received.url = request.url();
    received.headers = request.headers();
    received.body = request.body();
    // Recorded before the handler runs, so a handler that looks at requests() finds the current
    // one last.
    m_requests.append(received);

    // Matches the whole decoded path, with no patterns: a request for "/a%20b" needs a route for
    // "/a b".
    const auto handler = m_routes.constFind(routeKey(received.method, received.url.path()));
    CannedResponse response;
    if (handler != m_routes.constEnd()) {
        response = (*handler)(received);
    } else if (m_fallback) {
        response = m_fallback(received);
    } else {
        response = CannedResponse{404, QByteArrayLiteral("no route"), {}, {}};
    }

    // `dripBytes` and `endless` count only in this branch; without an interval the body is sent
    // whole.
    if (response.dripInterval.count() > 0) {
        // The socket has to be fetched before the responder is moved from on the next line.
        QTcpSocket* const socket = responder.socket();
        auto kept = std::make_shared<QHttpServerResponder>(std::move(responder));
        // With the socket as context, its deletion cancels the pending call, so the raw pointer
        // isn't used after that.
        QTimer::singleShot(response.delay, socket, [socket, kept, response] {
            if (socket->state() == QAbstractSocket::ConnectedState) {
                drip(socket, kept, response);
            }
        });
        return;
    }
    if (response.delay.count() <= 0) {
        send(responder, response);
        return;
    }
    // The responder only holds the socket, which goes away if the client
    // gives up first; answer later only if it is still there.
    const QPointer<QTcpSocket> socket = responder.socket();
    // A responder can't be copied, so the lambda holds it through a shared pointer, which also
    // keeps it alive until the timer fires.
    auto kept = std::make_shared<QHttpServerResponder>(std::move(responder));
    QTimer::singleShot(response.delay, this, [socket, kept, response] {
        if (socket && socket->isOpen() && socket->state() == QAbstractSocket::ConnectedState) {
            send(*kept, response);
        }
    });
}

} // namespace mirava
