/*
 * Answers API requests over TLS by walking a route table, and lets a plain-HTTP admin listener
 * change how those answers go wrong. A matched request is logged, then offered to the fault plan,
 * and only then passed to the token check and its endpoint handler. Handlers return a response or
 * throw, and answer() turns what they throw into error responses. Both listeners share the fault
 * plan and the request log: admin requests replace or clear them, and a changed plan can also
 * close or reopen the API port. The constructor only wires things up; start() opens the ports.
 */
#include "netvane_dev_service.h"

#include "json_io.h"

#include <QSslServer>
#include <QTcpServer>
#include <QTimer>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace mirava {

namespace {

// TLS handshakes the API port carries at once; beyond them new connections
// wait in the system's queue.
constexpr int maxPendingHandshakes = 1024;
// A client that has not finished its handshake by then is dropped.
constexpr int handshakeTimeoutMs = 10'000;

// Collects the differences of all bytes before deciding, so that the time taken does not tell how
// many leading bytes matched. The length check comes first and keeps b[i] within range.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// Builds the canned answer for the modes that replace a response. WrongDay, Refuse, Hang and Slow
// are dealt with in handleApi and do not get here.
HttpResponse faultResponse(const Fault& fault) {
    switch (fault.mode) {
    case Fault::Mode::Status: {
        if (fault.body.isEmpty())
            return detailResponse(fault.status,
                                  QStringLiteral("Injected fault: status %1").arg(fault.status));
        // Only the first byte is looked at: a body starting with "{" or "[" is sent as JSON, while
        // one starting with a space or a letter goes out as plain text.
        const bool looksJson = fault.body.startsWith('{') || fault.body.startsWith('[');
        return HttpResponse{fault.status,
                            looksJson ? "application/json" : "text/plain; charset=utf-8",
                            fault.body,
                            {}};
    }
    case Fault::Mode::NotJson:
        return HttpResponse{200,
                            "text/html; charset=utf-8",
                            "<html><body><h1>Service maintenance</h1></body></html>",
                            {}};
    case Fault::Mode::NotUtf8:
        // 0xC3 opens a two-byte sequence, but 0x28 is no continuation byte, and 0xFF never occurs
        // in UTF-8. The header still says JSON, so that a client fails at decoding and not at the
        // content type. The space after \xFF is needed: "b" is a hex digit and would become part
        // of the escape.
        return HttpResponse{200, "application/json", "{\"detail\": \"\xC3\x28\xFF broken\"}", {}};
    default:
        return detailResponse(500, QStringLiteral("Unhandled fault"));
    }
}

} // namespace

NetvaneDevService::NetvaneDevService(const ServiceOptions& options, const QSslConfiguration& tls,
                                     QObject* parent)
    : QObject(parent), m_options(options), m_events(options.dataDir),
      m_chat(options.chatDailyLimit), m_connection(options.dataDir),
      m_version(options.build, options.minSupportedBuild, options.installerFile) {
    auto* tlsServer = new QSslServer;
    tlsServer->setSslConfiguration(tls);
    // Connections still in their TLS handshake count as pending; a low cap
    // would let a few clients that never speak TLS stall everyone else
    // until their handshakes time out.
    tlsServer->setMaxPendingConnections(maxPendingHandshakes);
    tlsServer->setHandshakeTimeout(handshakeTimeoutMs);
    m_api = new HttpListener(tlsServer, HttpRequestParser::Limits{}, this);
    m_admin = new HttpListener(new QTcpServer, HttpRequestParser::Limits{}, this);
    // Both listeners only start accepting in start(), so no request can arrive before the faults
    // and routes below are in place.
    connect(m_api, &HttpListener::requestReceived, this, &NetvaneDevService::handleApi);
    connect(m_admin, &HttpListener::requestReceived, this, &NetvaneDevService::handleAdmin);
    // Faults from the command line use the same text form as those sent to /admin/faults.
    for (const QString& setting : options.faults)
        m_faults.set(setting);
    addRoutes();
}

void NetvaneDevService::addRoutes() {
    using namespace Qt::StringLiterals;
    // The order counts, because handleApi takes the first route whose path and method both match.
    // The exact /mirava/windows/version.json must stay ahead of the prefix /mirava/windows/, which
    // would otherwise take "version.json" as a file name to download. The fields are method, path,
    // endpoint, group, needsToken and handler. One fault on the group "career" reaches all four
    // career routes, and the two login routes share the endpoint name "auth".
    m_routes = {
        {"GET",
         u"/api/mirava/horoscope/"_s,
         u"forecast"_s,
         {},
         true,
         [this](const HttpRequest& r, const QString& sign, bool wrongDay) {
             // The forecast is the one handler that looks at wrongDay; the others leave that
             // argument unnamed, so the wrong-day fault does not change their answers.
             return m_forecast.handle(r, sign, wrongDay);
         }},
        {"POST",
         u"/api/mirava/event"_s,
         u"event"_s,
         {},
         true,
         [this](const HttpRequest& r, const QString&, bool) { return m_events.handle(r); }},
        {"GET",
         u"/api/mirava/client"_s,
         u"client"_s,
         {},
         true,
         [this](const HttpRequest& r, const QString&, bool) { return m_connection.client(r); }},
        {"GET",
         u"/api/mirava/config/"_s,
         u"config"_s,
         {},
         true,
         [this](const HttpRequest& r, const QString& id, bool) {
             return m_connection.config(r, id);
         }},
        {"POST",
         u"/api/mirava/refresh"_s,
         u"refresh"_s,
         {},
         true,
         [this](const HttpRequest& r, const QString&, bool) { return m_connection.refresh(r); }},
        {"POST",
         u"/api/mirava/chat"_s,
         u"chat"_s,
         {},
         true,
         [this](const HttpRequest& r, const QString&, bool) { return m_chat.handle(r); }},
        {"GET", u"/api/career/habr/vacancies"_s, u"career-vacancies"_s, u"career"_s, false,
         [this](const HttpRequest& r, const QString&, bool) { return m_career.vacancies(r); }},
        {"GET", u"/api/career/hh/status"_s, u"career-hh-status"_s, u"career"_s, false,
         [this](const HttpRequest& r, const QString&, bool) {
             return m_career.status(r, u"hh"_s);
         }},
        {"GET", u"/api/career/habr/status"_s, u"career-habr-status"_s, u"career"_s, false,
         [this](const HttpRequest& r, const QString&, bool) {
             return m_career.status(r, u"habr"_s);
         }},
        {"POST", u"/api/career/applications/draft"_s, u"career-draft"_s, u"career"_s, false,
         [this](const HttpRequest& r, const QString&, bool) { return m_career.draft(r); }},
        {"GET",
         u"/api/auth/hh/login"_s,
         u"auth"_s,
         {},
         false,
         [this](const HttpRequest& r, const QString&, bool) { return m_career.login(r, u"hh"_s); }},
        {"GET",
         u"/api/auth/habr/login"_s,
         u"auth"_s,
         {},
         false,
         [this](const HttpRequest& r, const QString&, bool) {
             return m_career.login(r, u"habr"_s);
         }},
        {"GET",
         u"/mirava/content/daily-looks.json"_s,
         u"looks"_s,
         {},
         false,
         [this](const HttpRequest&, const QString&, bool) { return m_looks.manifest(origin()); }},
        {"GET",
         u"/mirava/content/daily_looks/"_s,
         u"look-image"_s,
         {},
         false,
         [this](const HttpRequest&, const QString& file, bool) { return m_looks.picture(file); }},
        {"GET",
         u"/mirava/windows/version.json"_s,
         u"version"_s,
         {},
         false,
         [this](const HttpRequest&, const QString&, bool) {
             // The address is worked out at each request, because the port may have been picked by
             // the system and is known only after start().
             return m_version.versionFile(origin());
         }},
        {"GET",
         u"/mirava/windows/"_s,
         u"download"_s,
         {},
         false,
         [this](const HttpRequest&, const QString& file, bool) {
             return m_version.download(file);
         }},
    };
}

// Opens the API port before applying the faults, so that the port number is known even when a
// fault then closes the listener. With a fault that refuses everything given at startup,
// applyListening() closes the API port again at once, while the admin port stays open to lift the
// fault.
void NetvaneDevService::start() {
    if (!m_api->listen(m_options.port))
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(m_options.port) +
                                 ": " + m_api->errorString().toStdString());
    if (!m_admin->listen(m_options.adminPort))
        throw std::runtime_error(
            "cannot listen on 127.0.0.1:" + std::to_string(m_options.adminPort) + ": " +
            m_admin->errorString().toStdString());
    applyListening();
}

// Uses the port actually opened, not the option, which may be 0 for "pick a free one".
QString NetvaneDevService::origin() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(m_api->port());
}

// A missing header is compared as an empty value and can never match, since the expected text at
// least holds "Bearer ". The match is exact: "bearer" in lower case or a second space is rejected.
bool NetvaneDevService::authorized(const HttpRequest& request) const {
    const QByteArray expected = "Bearer " + m_options.token.toUtf8();
    return constantTimeEquals(request.header("authorization").value_or(QByteArray()), expected);
}

// Brings the API listener in line with the fault plan and does nothing when it already is, so it
// can be called after every admin request. Reopening relies on port() still giving the old number
// after stop(), so that clients find the service at the same address. A failure goes to stderr
// instead of being thrown, which leaves the admin listener running.
void NetvaneDevService::applyListening() {
    if (m_faults.refusesAll() && m_api->isListening())
        m_api->stop();
    else if (!m_faults.refusesAll() && !m_api->isListening() && !m_api->listen(m_api->port()))
        std::fprintf(stderr, "netvane-dev-service: cannot listen again on port %u: %s\n",
                     unsigned(m_api->port()), qUtf8Printable(m_api->errorString()));
}

void NetvaneDevService::handleApi(HttpConnection* connection, const HttpRequest& request) {
    bool pathKnown = false;
    for (const Route& route : std::as_const(m_routes)) {
        QString tail;
        if (route.path.endsWith(u'/')) {
            // A path ending in "/" needs exactly one more segment: for /api/mirava/horoscope/ the
            // request .../horoscope/leo gives the tail "leo", while an empty tail or "leo/x" does
            // not match.
            if (!request.path.startsWith(route.path))
                continue;
            tail = request.path.mid(route.path.size());
            if (tail.isEmpty() || tail.contains(u'/'))
                continue;
        } else if (request.path != route.path) {
            continue;
        }
        // Remembers that the path exists even if the method differs, which decides between 405 and
        // 404 after the loop. The search goes on, as a later route may have the same path with
        // another method.
        pathKnown = true;
        if (request.method != route.method)
            continue;

        // Logged before the fault and the token check, so requests that are dropped, left hanging
        // or answered with 401 are listed too. Those that match no route are not.
        m_receivedRequests.append(QString::fromLatin1(request.method) + u' ' + request.path);
        // Asked once per matched request, since a setting such as endpoint#2=hang depends on
        // counting requests. The token is not checked yet, so a fault also hits callers without a
        // valid one.
        const std::optional<Fault> fault =
            m_faults.faultForNextRequest(route.endpoint, route.group);
        // WrongDay still takes the normal way through the token check and the handler. Inside this
        // branch a fault can only be WrongDay, so has_value() serves as the wrongDay flag.
        if (!fault || fault->mode == Fault::Mode::WrongDay) {
            answer(connection, route, request, tail, fault.has_value());
            return;
        }
        switch (fault->mode) {
        case Fault::Mode::Refuse:
            connection->drop();
            return;
        case Fault::Mode::Hang:
            // No response is sent and the connection is not dropped, so the client is left
            // waiting.
            return;
        case Fault::Mode::Slow:
            // With the connection as context object, Qt cancels the call if the connection is
            // destroyed during the delay. Route, request and tail are captured by value because
            // the references and the local are gone by the time the timer fires. The precise timer
            // keeps the delay close to the milliseconds asked for.
            QTimer::singleShot(fault->delayMs, Qt::PreciseTimer, connection,
                               [this, connection, route, request, tail] {
                                   answer(connection, route, request, tail, false);
                               });
            return;
        // Status, NotJson and NotUtf8 replace the whole answer: neither the token check nor the
        // handler runs.
        default:
            connection->respond(faultResponse(*fault));
            return;
        }
    }
    connection->respond(pathKnown ? detailResponse(405, QStringLiteral("Method not allowed"))
                                  : detailResponse(404, QStringLiteral("Not found")));
}

// Runs the token check and the handler, and turns exceptions into responses, so that a failing
// handler costs one request and not the event loop. BadRequest brings its own status and detail;
// other standard exceptions become 500.
void NetvaneDevService::answer(HttpConnection* connection, const Route& route,
                               const HttpRequest& request, const QString& tail, bool wrongDay) {
    if (route.needsToken && !authorized(request)) {
        // Both cases are 401, but the text tells a client that sent no header from one that sent a
        // wrong token.
        const bool missing = !request.header("authorization").has_value();
        connection->respond(detailResponse(401, missing ? QStringLiteral("Missing bearer token")
                                                        : QStringLiteral("Invalid access token")));
        return;
    }
    try {
        connection->respond(route.handle(request, tail, wrongDay));
    } catch (const BadRequest& bad) {
        connection->respond(detailResponse(bad.status, bad.detail));
    } catch (const std::exception& error) {
        connection->respond(detailResponse(
            500, QStringLiteral("Internal error: %1").arg(QString::fromUtf8(error.what()))));
    }
}

// Serves /admin/faults and /admin/requests with the same token as the API. GET, PUT and DELETE on
// the faults all end by answering with the settings now in force, so a caller sees the result of
// its change.
void NetvaneDevService::handleAdmin(HttpConnection* connection, const HttpRequest& request) {
    const bool faults = request.path == u"/admin/faults";
    if (!faults && request.path != u"/admin/requests") {
        connection->respond(detailResponse(404, QStringLiteral("Not found")));
        return;
    }
    if (!authorized(request)) {
        connection->respond(detailResponse(401, QStringLiteral("Invalid access token")));
        return;
    }
    if (!faults) {
        answerRequestLog(connection, request);
        return;
    }
    try {
        if (request.method == "PUT") {
            const nlohmann::ordered_json body = requestObject(request);
            // The contains() test must come first: operator[] on a const JSON object must not be
            // given a missing key.
            if (!body.contains("faults") || !body["faults"].is_array())
                throw BadRequest{400,
                                 QStringLiteral("Expected {\"faults\": [\"endpoint=mode\", ...]}")};
            // The new plan is built aside and assigned only when every setting was accepted, so
            // one bad entry leaves the old faults untouched. PUT replaces the whole plan; an empty
            // array therefore removes all faults.
            FaultPlan plan;
            for (const auto& setting : body["faults"]) {
                if (!setting.is_string())
                    throw BadRequest{400, QStringLiteral("Every fault must be a text")};
                plan.set(fromUtf8(setting.get<std::string>()));
            }
            m_faults = plan;
        } else if (request.method == "DELETE") {
            m_faults.clear();
        } else if (request.method != "GET") {
            // GET passes this chain without a change and goes on to the listing below.
            throw BadRequest{405, QStringLiteral("Method not allowed")};
        }
    } catch (const BadRequest& bad) {
        connection->respond(detailResponse(bad.status, bad.detail));
        return;
    } catch (const std::invalid_argument& error) {
        connection->respond(detailResponse(400, QString::fromUtf8(error.what())));
        return;
    }
    // Done before the response, so that by the time the client reads it the API port has already
    // been closed or opened again.
    applyListening();
    // Starts as an explicit array, because an untouched JSON value would be written as null
    // instead of [].
    nlohmann::ordered_json listed = nlohmann::ordered_json::array();
    for (const QString& setting : m_faults.settings())
        listed.push_back(utf8(setting));
    connection->respond(jsonResponse(200, {{"faults", listed}}));
}

void NetvaneDevService::answerRequestLog(HttpConnection* connection, const HttpRequest& request) {
    if (request.method == "DELETE") {
        // Goes on to the listing, so DELETE answers with the now empty list.
        m_receivedRequests.clear();
    } else if (request.method != "GET") {
        connection->respond(detailResponse(405, QStringLiteral("Method not allowed")));
        return;
    }
    nlohmann::ordered_json listed = nlohmann::ordered_json::array();
    for (const QString& line : std::as_const(m_receivedRequests))
        listed.push_back(utf8(line));
    connection->respond(jsonResponse(200, {{"requests", listed}}));
}

} // namespace mirava
