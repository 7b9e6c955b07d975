#pragma once

#include "http_message.h"
#include "http_request_parser.h"

#include <QObject>
#include <QTimer>

class QTcpSocket;

namespace mirava {

// One client connection: reads requests one at a time and writes each answer
// when the handler gives it, possibly later (slow answers) or never (a hung
// endpoint). A request must arrive whole within a fixed time of its first
// byte, however slowly its bytes trickle in; a silent connection is closed
// after an idle time. It deletes itself when the socket closes.
class HttpConnection : public QObject {
    Q_OBJECT

public:
    HttpConnection(QTcpSocket* socket, HttpRequestParser::Limits limits, QObject* parent);

    // Answers the request in progress and goes on with the next one.
    void respond(const HttpResponse& response);
    // Closes the connection at once without answering.
    void drop();

signals:
    void requestReceived(mirava::HttpConnection* connection, const mirava::HttpRequest& request);

private:
    void readAvailable();
    void processNext();
    void watchPartialRequest();
    void write(const HttpResponse& response, bool close);

    QTcpSocket* m_socket;
    HttpRequestParser m_parser;
    QTimer m_idle;
    QTimer m_requestDeadline;
    bool m_awaitingResponse = false;
    bool m_closeAfterResponse = false;
    bool m_closing = false;
};

// The JSON answer {"detail": detail} with the given status.
HttpResponse detailResponse(int status, const QString& detail);

} // namespace mirava
