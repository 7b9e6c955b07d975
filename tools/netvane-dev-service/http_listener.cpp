/*
 * Wraps a server socket bound to the local host. Each accepted socket gets its own HttpConnection,
 * a child of the listener, and its signal is passed on, so a handler connects only once.
 */
#include "http_listener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace mirava {

HttpListener::HttpListener(QTcpServer* server, HttpRequestParser::Limits limits, QObject* parent)
    : QObject(parent), m_server(server), m_limits(limits) {
    m_server->setParent(this);
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &HttpListener::acceptPending);
}

bool HttpListener::listen(quint16 port) {
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return false;
    // Kept in a member because the server reports port 0 once closed, and a reopening caller needs
    // the old number.
    m_port = m_server->serverPort();
    return true;
}

// Connections already accepted are separate children and carry on.
void HttpListener::stop() {
    m_server->close();
}

bool HttpListener::isListening() const {
    return m_server->isListening();
}

QString HttpListener::errorString() const {
    return m_server->errorString();
}

void HttpListener::acceptPending() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto* connection = new HttpConnection(socket, m_limits, this);
        connect(connection, &HttpConnection::requestReceived, this, &HttpListener::requestReceived);
    }
}

} // namespace mirava
