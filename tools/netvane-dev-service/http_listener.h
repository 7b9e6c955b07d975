#pragma once

#include "http_connection.h"

#include <QObject>

class QTcpServer;

namespace mirava {

// Accepts connections of one TCP or TLS server on 127.0.0.1 and hands every
// request they carry to whoever listens to `requestReceived`.
class HttpListener : public QObject {
    Q_OBJECT

public:
    // Takes ownership of `server` (a QTcpServer or a configured QSslServer).
    HttpListener(QTcpServer* server, HttpRequestParser::Limits limits, QObject* parent);

    // Listens on 127.0.0.1; port 0 picks a free one, and a reopened listener
    // takes the port it had before.
    bool listen(quint16 port);
    // Stops accepting: new connections are refused by the system.
    void stop();
    bool isListening() const;
    quint16 port() const { return m_port; }
    QString errorString() const;

signals:
    void requestReceived(mirava::HttpConnection* connection, const mirava::HttpRequest& request);

private:
    void acceptPending();

    QTcpServer* m_server;
    HttpRequestParser::Limits m_limits;
    quint16 m_port = 0;
};

} // namespace mirava
