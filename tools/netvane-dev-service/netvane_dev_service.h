#pragma once

#include "career_endpoint.h"
#include "chat_endpoint.h"
#include "connection_endpoint.h"
#include "events_endpoint.h"
#include "fault_plan.h"
#include "forecast_endpoint.h"
#include "http_listener.h"
#include "looks_endpoint.h"
#include "service_options.h"
#include "version_endpoint.h"

#include <QObject>
#include <QSslConfiguration>
#include <functional>

namespace mirava {

// The reference service: the HTTPS listener with every endpoint the
// application uses, the token check, the faults on demand, and a plain-HTTP
// admin listener on 127.0.0.1 that changes the faults at run time and lists
// the API requests received.
class NetvaneDevService : public QObject {
    Q_OBJECT

public:
    NetvaneDevService(const ServiceOptions& options, const QSslConfiguration& tls,
                      QObject* parent = nullptr);

    // Opens both listeners; throws std::runtime_error when a port is taken.
    void start();
    quint16 port() const { return m_api->port(); }
    quint16 adminPort() const { return m_admin->port(); }

private:
    struct Route {
        QByteArray method;
        QString path; // exact, or a prefix followed by one segment when ending with "/"
        QString endpoint;
        QString group; // faults set for the group apply to the endpoint too
        bool needsToken;
        std::function<HttpResponse(const HttpRequest&, const QString& tail, bool wrongDay)> handle;
    };

    void addRoutes();
    void handleApi(HttpConnection* connection, const HttpRequest& request);
    void handleAdmin(HttpConnection* connection, const HttpRequest& request);
    // GET lists the API requests received since start (or the last DELETE,
    // which empties the list).
    void answerRequestLog(HttpConnection* connection, const HttpRequest& request);
    void answer(HttpConnection* connection, const Route& route, const HttpRequest& request,
                const QString& tail, bool wrongDay);
    bool authorized(const HttpRequest& request) const;
    void applyListening();
    QString origin() const;

    ServiceOptions m_options;
    HttpListener* m_api;
    HttpListener* m_admin;
    FaultPlan m_faults;
    QStringList m_receivedRequests; // "METHOD path" of every API request, in order
    QList<Route> m_routes;
    ForecastEndpoint m_forecast;
    EventsEndpoint m_events;
    ChatEndpoint m_chat;
    CareerEndpoint m_career;
    ConnectionEndpoint m_connection;
    LooksEndpoint m_looks;
    VersionEndpoint m_version;
};

} // namespace mirava
