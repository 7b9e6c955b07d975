/*
 * Runs the request and answer cycle of one socket. Received bytes go to the parser, processNext
 * takes out one request and emits it, and nothing more is parsed until respond has written the
 * answer, so requests sent back to back are answered in order. m_awaitingResponse marks that wait,
 * and m_closing turns later reads, answers and parsing into no-ops. One timer limits silence, the
 * other the arrival of a single request.
 */
#include "http_connection.h"

#include <QTcpSocket>
#include <nlohmann/json.hpp>

namespace mirava {

namespace {

constexpr int idleLimitMs = 30'000;
// Time from the first byte of a request to its last.
constexpr int requestDeadlineMs = 10'000;

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Status";
    }
}

} // namespace

HttpResponse detailResponse(int status, const QString& detail) {
    const nlohmann::ordered_json body = {{"detail", detail.toStdString()}};
    return HttpResponse{status, "application/json", QByteArray::fromStdString(body.dump()), {}};
}

HttpConnection::HttpConnection(QTcpSocket* socket, HttpRequestParser::Limits limits,
                               QObject* parent)
    : QObject(parent), m_socket(socket), m_parser(limits) {
    m_socket->setParent(this);
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleLimitMs);
    // Aborting makes the socket report disconnected, which in turn deletes this object.
    connect(&m_idle, &QTimer::timeout, this, [this] { m_socket->abort(); });
    m_requestDeadline.setSingleShot(true);
    m_requestDeadline.setInterval(requestDeadlineMs);
    connect(&m_requestDeadline, &QTimer::timeout, this, [this] {
        if (!m_awaitingResponse && !m_closing)
            write(detailResponse(408, QStringLiteral("The request did not arrive in time")), true);
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readAvailable);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // A failure can leave the socket unconnected without a disconnected signal. If both arrive,
    // the second deleteLater does no harm.
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            deleteLater();
    });
    m_idle.start();
    // Bytes that arrived with the handshake are read once the owner is connected.
    QMetaObject::invokeMethod(this, &HttpConnection::readAvailable, Qt::QueuedConnection);
}

// Bytes that come in while an answer is pending are still buffered in the parser, but the idle
// timer stays stopped, so a slow handler is not cut off.
void HttpConnection::readAvailable() {
    if (m_closing)
        return;
    m_parser.feed(m_socket->readAll());
    if (!m_awaitingResponse)
        m_idle.start();
    processNext();
}

void HttpConnection::processNext() {
    while (!m_awaitingResponse && !m_closing) {
        switch (m_parser.next()) {
        case HttpRequestParser::Result::NeedMore:
            watchPartialRequest();
            return;
        // A request that cannot be read is answered here and never reaches the handler. If the
        // connection stays open, the loop goes on with the bytes that follow.
        case HttpRequestParser::Result::Error: {
            const HttpParseError error = m_parser.error();
            write(detailResponse(error.status, error.detail),
                  error.closeConnection || m_parser.wantsClose());
            break;
        }
        case HttpRequestParser::Result::Request:
            // Set before the signal, because a handler may answer from inside it, and respond
            // ignores calls made while no answer is awaited.
            m_awaitingResponse = true;
            m_closeAfterResponse = m_parser.wantsClose();
            m_idle.stop();
            m_requestDeadline.stop();
            emit requestReceived(this, m_parser.takeRequest());
            break;
        }
    }
}

// The deadline runs from the first byte of a request until it is whole;
// further bytes do not extend it.
void HttpConnection::watchPartialRequest() {
    if (m_closing || !m_parser.hasPartialRequest()) {
        // With nothing half received the deadline must not run, or a quiet kept-open connection
        // would get a 408.
        m_requestDeadline.stop();
    } else if (!m_requestDeadline.isActive()) {
        m_requestDeadline.start();
    }
}

// A second answer to the same request, or one given after closing began, is ignored.
void HttpConnection::respond(const HttpResponse& response) {
    if (!m_awaitingResponse || m_closing)
        return;
    m_awaitingResponse = false;
    write(response, m_closeAfterResponse);
    if (!m_closing) {
        m_idle.start();
        // Queued rather than called directly: a handler that answers inside the signal would
        // otherwise nest one call chain deeper for each buffered request.
        QMetaObject::invokeMethod(this, &HttpConnection::processNext, Qt::QueuedConnection);
    }
}

// The flag goes up first, so that nothing triggered by the abort or already queued still writes to
// the socket.
void HttpConnection::drop() {
    m_closing = true;
    m_socket->abort();
    deleteLater();
}

void HttpConnection::write(const HttpResponse& response, bool close) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      reasonPhrase(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        head += "Content-Type: " + response.contentType + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    // On a connection that stays open, the length is how the client finds the end of the body.
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    m_socket->write(head + response.body);
    if (close) {
        m_closing = true;
        // Unlike abort, this lets the bytes already written go out before the socket closes.
        m_socket->disconnectFromHost();
    }
}

} // namespace mirava
