/*
 * Runs NetvaneApi against a local HTTPS server and checks both directions: the exact requests it
 * sends and how it turns answers into JSON or exceptions. A typical test sets a route, builds the
 * client from the server's config, runs one call to its end with waitForTask and then inspects the
 * recorded request or the result. Other cases cover time limits, certificate trust and a client
 * without a configured service. Each test makes its own server, so recorded requests don't carry
 * over.
 */
#include "net/request_errors.h"
#include "netvane/netvane_api.h"
#include "support/blackhole_server.h"
#include "support/local_https_server.h"
#include "support/wait_for_task.h"

#include <QTest>
#include <nlohmann/json.hpp>
#include <optional>

using namespace mirava;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// Lets optional texts be test data columns, so a row can tell "not given" from "given but empty".
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

QByteArray get() {
    return QByteArrayLiteral("GET");
}
QByteArray post() {
    return QByteArrayLiteral("POST");
}

// The last field is the delay before the answer, left empty here; the slow route below sets it to
// 3s.
CannedResponse answer(int status, const QByteArray& body) {
    return {status, body, {}, {}};
}

// Position of the first header with this name, ignoring case, or -1 if there is none. Callers that
// compare positions must rule out -1 for the first one.
qsizetype headerIndex(const ReceivedRequest& request, QByteArrayView name) {
    for (qsizetype i = 0; i < request.headers.size(); ++i) {
        if (request.headers[i].first.compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace

class TestNetvaneApi : public QObject {
    Q_OBJECT
private slots:
    void getSendsBearerTokenAndNoBody() {
        LocalHttpsServer server;
        // The route has neither the query nor the host, and the client is called without "/api":
        // it has to add that prefix itself.
        server.route(get(), u"/api/mirava/horoscope/libra"_s, answer(200, "{\"ok\":1}"));
        const NetvaneApi api(server.serviceConfig(u"tok-en_1"_s));

        const Json result =
            waitForTask(api.get(u"/mirava/horoscope/libra?date=2026-12-15"_s, u"inst-1"_s));

        QCOMPARE(QString::fromStdString(result.dump()), u"{\"ok\":1}"_s);
        QCOMPARE(server.requests().size(), 1);
        const ReceivedRequest& request = server.requests().first();
        QCOMPARE(request.method, get());
        // The query must arrive unchanged behind the prefixed path.
        QCOMPARE(request.target(), u"/api/mirava/horoscope/libra?date=2026-12-15"_s);
        QCOMPARE(request.header("authorization"), QByteArrayLiteral("Bearer tok-en_1"));
        // A request without a body must not announce a content type.
        QVERIFY(!request.hasHeader("content-type"));
        QCOMPARE(request.header("X-Mirava-Installation-ID"), QByteArrayLiteral("inst-1"));
        QVERIFY(request.body.isEmpty());
    }

    void postSendsJsonBodyAfterItsHeaders() {
        LocalHttpsServer server;
        server.route(post(), u"/api/mirava/refresh"_s, answer(200, "{}"));
        const NetvaneApi api(server.serviceConfig(u"tok"_s));
        Json body = Json::object();
        // The members are compared below in the order they are added here, which isn't
        // alphabetical.
        body["phone"] = "+79990000000";
        body["reason"] = "no_handshake";
        body["config_id"] = 7;

        const Json result = waitForTask(api.post(u"/mirava/refresh"_s, body, u"inst"_s));

        QVERIFY(result.is_object() && result.empty());
        const ReceivedRequest& request = server.requests().first();
        QCOMPARE(request.method, post());
        // Compared byte for byte: compact JSON, members in insertion order, and the config ID as a
        // number, not a text.
        QCOMPARE(request.body,
                 QByteArrayLiteral(
                     "{\"phone\":\"+79990000000\",\"reason\":\"no_handshake\",\"config_id\":7}"));
        QCOMPARE(request.header("authorization"), QByteArrayLiteral("Bearer tok"));
        QCOMPARE(request.header("content-type"), QByteArrayLiteral("application/json"));
        const qsizetype authorization = headerIndex(request, "authorization");
        const qsizetype contentType = headerIndex(request, "content-type");
        const qsizetype installation = headerIndex(request, "X-Mirava-Installation-ID");
        // Also proves that all three headers are present: a missing one has index -1, which fails
        // either the first check or a "less than" after it.
        QVERIFY(authorization >= 0 && authorization < contentType && contentType < installation);
    }

    void installationHeaderIsTrimmedOrAbsent_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<std::optional<QString>>("installationId");
        QTest::addColumn<QByteArray>("expected"); // empty: no header
        // Both methods get the same four cases, since GET and POST must treat the ID alike. The
        // method goes into the row name to keep the eight names distinct.
        for (const QByteArray& method : {get(), post()}) {
            const QByteArray m = method + ' ';
            QTest::newRow(QByteArray(m + "not given").constData())
                << method << std::optional<QString>() << QByteArray();
            // Set, but holding an empty text; it must have the same effect as no ID at all.
            QTest::newRow(QByteArray(m + "empty").constData())
                << method << std::optional<QString>(QString()) << QByteArray();
            QTest::newRow(QByteArray(m + "blanks only").constData())
                << method << std::optional<QString>(u" \t \n"_s) << QByteArray();
            QTest::newRow(QByteArray(m + "trimmed").constData())
                << method << std::optional<QString>(u"  id-42\t"_s) << QByteArrayLiteral("id-42");
        }
    }
    void installationHeaderIsTrimmedOrAbsent() {
        QFETCH(QByteArray, method);
        QFETCH(std::optional<QString>, installationId);
        QFETCH(QByteArray, expected);
        LocalHttpsServer server;
        server.route(method, u"/api/x"_s, answer(200, "{}"));
        const NetvaneApi api(server.serviceConfig());

        if (method == get()) {
            waitForTask(api.get(u"/x"_s, installationId));
        } else {
            waitForTask(api.post(u"/x"_s, Json::object(), installationId));
        }

        const ReceivedRequest& request = server.requests().first();
        // Presence is checked separately because a header sent with an empty value would pass the
        // comparison of values below.
        QCOMPARE(request.hasHeader("X-Mirava-Installation-ID"), !expected.isEmpty());
        QCOMPARE(request.header("X-Mirava-Installation-ID"), expected);
    }

    // The rows spell out the decoding rules. With 200 or 202 the body must be a JSON object, or it
    // is a format error. With an error status the message is the first of these that exists: a
    // non-null "detail", a non-null "error", the trimmed body cut to 240 characters, and last a
    // general text with the status.
    void answersDecode_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");  // "object", "service error" or "format error"
        QTest::addColumn<QString>("expected"); // object's JSON text or the message

        const QString invalidJson = u"Netvane returned invalid JSON"_s;
        QTest::newRow("200 empty object") << 200 << QByteArray("{}") << u"object"_s << u"{}"_s;
        QTest::newRow("200 object keeps order and numbers")
            << 200 << QByteArray("{\"z\":7.0,\"a\":[1]}") << u"object"_s
            << u"{\"z\":7.0,\"a\":[1]}"_s;
        QTest::newRow("202 object")
            << 202 << QByteArray("{\"a\":1}") << u"object"_s << u"{\"a\":1}"_s;
        // Valid JSON isn't enough: anything but an object gets the same error as broken text.
        QTest::newRow("200 array") << 200 << QByteArray("[]") << u"format error"_s << invalidJson;
        QTest::newRow("200 empty") << 200 << QByteArray() << u"format error"_s << invalidJson;
        QTest::newRow("200 broken")
            << 200 << QByteArray("{\"a\":") << u"format error"_s << invalidJson;
        QTest::newRow("404 detail text") << 404 << QByteArray("{\"detail\":\"Клиент не найден\"}")
                                         << u"service error"_s << u"Клиент не найден"_s;
        // A detail that isn't a text is shown as compact JSON, with 1.0 keeping its fraction.
        QTest::newRow("422 detail list rendered as text")
            << 422 << QByteArray("{\"detail\":[{\"msg\":\"bad\",\"n\":1.0}]}") << u"service error"_s
            << u"[{\"msg\":\"bad\",\"n\":1.0}]"_s;
        QTest::newRow("400 detail number")
            << 400 << QByteArray("{\"detail\":7}") << u"service error"_s << u"7"_s;
        // Only null or a missing member moves on to "error". An empty detail is a value, so the
        // message is empty and "e" goes unused.
        QTest::newRow("409 empty detail text kept")
            << 409 << QByteArray("{\"detail\":\"\",\"error\":\"e\"}") << u"service error"_s
            << QString();
        QTest::newRow("500 detail null, error text")
            << 500 << QByteArray("{\"detail\":null,\"error\":\"boom\"}") << u"service error"_s
            << u"boom"_s;
        // false counts as a value and gives its text; a truth test in place of a null test would
        // skip it.
        QTest::newRow("500 error only")
            << 500 << QByteArray("{\"error\":false}") << u"service error"_s << u"false"_s;
        QTest::newRow("500 both null: trimmed body")
            << 500 << QByteArray(" {\"detail\":null,\"error\":null}\n") << u"service error"_s
            << u"{\"detail\":null,\"error\":null}"_s;
        // An array has no "detail" or "error" to read, so the body itself becomes the message.
        QTest::newRow("401 array body as text")
            << 401 << QByteArray(" [1] ") << u"service error"_s << u"[1]"_s;

        // 6 + 988 + 7 = 1001 characters, so the expected message is the opening tag and 234 of the
        // x's.
        const QByteArray html = "<html>" + QByteArray(988, 'x') + "</html>";
        // The blanks go before the cut; cutting first would lose three characters of the page.
        QTest::newRow("502 long HTML cut to 240")
            << 502 << QByteArray("\n  " + html) << u"service error"_s
            << QString::fromLatin1(html.left(240));
        const QByteArray exact(240, 'y');
        // The body has 244 bytes, 240 after trimming. Measuring before trimming would cut it
        // short.
        QTest::newRow("502 exactly 240 after trimming kept whole")
            << 502 << QByteArray("  " + exact + "\r\n") << u"service error"_s
            << QString::fromLatin1(exact);
        // One over the limit drops just the last character, and no ellipsis is added.
        QTest::newRow("502 241 cut to 240")
            << 502 << QByteArray(exact + 'z') << u"service error"_s << QString::fromLatin1(exact);
        // Each letter takes two bytes in UTF-8, 600 in all. A cut at 240 bytes would leave only
        // 120 letters.
        const QString cyrillic = QString(300, QChar(0x0436));
        QTest::newRow("500 cyrillic counted in characters")
            << 500 << cyrillic.toUtf8() << u"service error"_s << cyrillic.left(240);
        QTest::newRow("503 empty")
            << 503 << QByteArray() << u"service error"_s << u"Netvane service error (503)"_s;
        // Blanks trim to nothing, so this ends in the same general text as an empty body.
        QTest::newRow("503 blank") << 503 << QByteArray(" \n\t ") << u"service error"_s
                                   << u"Netvane service error (503)"_s;

        // Arrays nested 64 deep are read; deeper ones are refused before they
        // are parsed, since copying or printing them would recurse that deep.
        const QByteArray atLimit = "{\"a\":" + QByteArray(63, '[') + QByteArray(63, ']') + "}";
        QTest::newRow("200 nested 64 deep")
            << 200 << atLimit << u"object"_s << QString::fromLatin1(atLimit);
        QTest::newRow("200 nested 65 deep")
            << 200 << QByteArray("{\"a\":" + QByteArray(64, '[') + QByteArray(64, ']') + "}")
            << u"format error"_s << invalidJson;
        const QByteArray deepDetail =
            "{\"detail\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
        // Too deep to be parsed, so "detail" can't be looked up and the raw body serves as the
        // message: the 10 characters of the opening and 230 brackets.
        QTest::newRow("500 detail nested 100000 deep: body cut to 240")
            << 500 << deepDetail << u"service error"_s << QString::fromLatin1(deepDetail.left(240));
    }
    void answersDecode() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        QFETCH(QString, expected);
        LocalHttpsServer server;
        server.route(get(), u"/api/x"_s, answer(status, body));
        const NetvaneApi api(server.serviceConfig());

        try {
            const Json result = waitForTask(api.get(u"/x"_s));
            // Each branch first compares its own kind with the row's, so an unexpected result or
            // exception fails with both kinds named. An exception of another type escapes and
            // fails the test too.
            QCOMPARE(u"object"_s, outcome);
            QCOMPARE(QString::fromStdString(result.dump()), expected);
        } catch (const NetvaneApiException& error) {
            QCOMPARE(u"service error"_s, outcome);
            QCOMPARE(error.message(), expected);
        } catch (const FormatError& error) {
            QCOMPARE(u"format error"_s, outcome);
            QCOMPARE(error.message(), expected);
        }
    }

    // The bytes are decoded before the status decides anything, so a failed request with a bad
    // body is a format error as well, not a service error.
    void invalidUtf8IsAFormatErrorWhateverTheStatus_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("success") << 200;
        QTest::newRow("failure") << 500;
    }
    void invalidUtf8IsAFormatErrorWhateverTheStatus() {
        QFETCH(int, status);
        LocalHttpsServer server;
        // 0xE9 starts a three-byte sequence, but a quote follows, so the body isn't valid UTF-8.
        server.route(get(), u"/api/x"_s, answer(status, "{\"detail\":\"caf\xe9\"}"));
        const NetvaneApi api(server.serviceConfig());
        try {
            waitForTask(api.get(u"/x"_s));
            QFAIL("an invalid body was accepted");
        } catch (const FormatError& error) {
            // A different message shows that decoding refused the body, not the JSON parser.
            QVERIFY(error.message() != u"Netvane returned invalid JSON"_s);
        }
    }

    void timeLimitsOfTheClientApply() {
        LocalHttpsServer server;
        server.route(get(), u"/api/slow"_s, CannedResponse{200, "{}", {}, 3s});
        // The first limit is for connecting, the second for the answer. The answer is due after
        // 3s, so the 300ms response limit fires first while the connect limit of 5s is out of
        // reach.
        const NetvaneApi slowAnswer(server.serviceConfig(), RequestLimits{5s, 300ms});
        try {
            waitForTask(slowAnswer.get(u"/slow"_s));
            QFAIL("the response limit did not fire");
        } catch (const TimeoutError& error) {
            QCOMPARE(error.limit(), TimeoutError::Limit::Response);
        }

        const BlackholeServer blackhole;
        // Copied from the working server so that only the origin differs.
        ServiceConfig unreachable = server.serviceConfig();
        unreachable.origin = u"https://127.0.0.1:"_s + QString::number(blackhole.port());
        // The limits are swapped: now connecting must give up after 300ms, long before the
        // response limit.
        const NetvaneApi hangingConnect(unreachable, RequestLimits{300ms, 5s});
        try {
            waitForTask(hangingConnect.post(u"/x"_s, Json::object()));
            QFAIL("the connect limit did not fire");
        } catch (const TimeoutError& error) {
            QCOMPARE(error.limit(), TimeoutError::Limit::Connect);
        }
    }

    void untrustedServerIsRefused() {
        LocalHttpsServer server;
        server.route(get(), u"/api/x"_s, answer(200, "{}"));
        ServiceConfig config = server.serviceConfig();
        // Without the extra root the client can't verify the local server's certificate.
        config.extraTrustedRoots.clear();
        const NetvaneApi api(config);
        QVERIFY_THROWS_EXCEPTION(NetworkError, waitForTask(api.get(u"/x"_s)));
        // The failure must come during the TLS handshake, before any HTTP request, and with it a
        // token, is sent.
        QVERIFY(server.requests().isEmpty());
    }

    void offlineClientFailsAtOnce() {
        const NetvaneApi api(ServiceConfig{});
        QCoro::Task<Json> task = api.get(u"/x"_s);
        // Nothing has run the event loop yet, so the call must have failed by itself without
        // waiting for the network.
        QVERIFY(task.isReady());
        // The task keeps the exception and throws it when awaited. It is moved because a QCoro
        // task can't be copied.
        QVERIFY_THROWS_EXCEPTION(NetworkError, waitForTask(std::move(task)));
    }

    void eventBodyKeepsOrderAndLeavesOutEmptyMembers_data() {
        QTest::addColumn<std::optional<QString>>("phone");
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<QByteArray>("expected");
        // The part shared by all rows, left without its closing brace so that each row can add its
        // optional members. Platform and version aren't passed by the test; the client supplies
        // them.
        const QByteArray head = "{\"event\":\"app_opened\",\"installation_id\":\"inst-9\","
                                "\"platform\":\"windows\",\"app_version\":\"0.6.4+34\"";
        QTest::newRow("no phone, empty details")
            << std::optional<QString>() << QByteArray("{}") << QByteArray(head + "}");
        // Null details are left out just like an empty object, and a phone of blanks just like
        // none.
        QTest::newRow("blank phone, null details")
            << std::optional<QString>(u"  \t"_s) << QByteArray("null") << QByteArray(head + "}");
        QTest::newRow("phone trimmed")
            << std::optional<QString>(u" +7 999 123-45-67 "_s) << QByteArray("{}")
            << QByteArray(head + ",\"phone\":\"+7 999 123-45-67\"}");
        // Phone comes before details, and "server_code" stays ahead of "a" although sorting would
        // swap them.
        QTest::newRow("details kept in order")
            << std::optional<QString>(u"+79991234567"_s)
            << QByteArray("{\"server_code\":\"nl-1\",\"a\":2}")
            << QByteArray(head +
                          ",\"phone\":\"+79991234567\",\"details\":{\"server_code\":\"nl-1\","
                          "\"a\":2}}");
        QTest::newRow("details without phone")
            << std::optional<QString>() << QByteArray("{\"server_code\":\"x\"}")
            << QByteArray(head + ",\"details\":{\"server_code\":\"x\"}}");
    }
    void eventBodyKeepsOrderAndLeavesOutEmptyMembers() {
        QFETCH(std::optional<QString>, phone);
        QFETCH(QByteArray, details);
        QFETCH(QByteArray, expected);
        LocalHttpsServer server;
        server.route(post(), u"/api/mirava/event"_s, answer(200, "{\"ignored\":true}"));
        const NetvaneApi api(server.serviceConfig());

        // The details are parsed into the ordered type, so the order written in the row reaches
        // the client.
        waitForTask(api.trackMiravaEvent(u"app_opened"_s, u"inst-9"_s, phone,
                                         Json::parse(details.toStdString())));

        QCOMPARE(server.requests().size(), 1);
        const ReceivedRequest& request = server.requests().first();
        QCOMPARE(request.method, post());
        QCOMPARE(request.target(), u"/api/mirava/event"_s);
        QCOMPARE(request.body, expected);
        QCOMPARE(request.header("content-type"), QByteArrayLiteral("application/json"));
        // For events the installation ID travels in the body only.
        QVERIFY(!request.hasHeader("X-Mirava-Installation-ID"));
    }

    // An event's failure isn't swallowed by the client: the 500 answer reaches the caller as an
    // exception, and it is up to the caller to ignore it.
    void failedEventReachesTheCaller() {
        LocalHttpsServer server;
        server.route(post(), u"/api/mirava/event"_s, answer(500, "{\"detail\":\"down\"}"));
        const NetvaneApi api(server.serviceConfig());
        QVERIFY_THROWS_EXCEPTION(NetvaneApiException,
                                 waitForTask(api.trackMiravaEvent(u"app_opened"_s, u"i"_s,
                                                                  std::nullopt, Json::object())));
    }
};

QTEST_GUILESS_MAIN(TestNetvaneApi)
#include "tst_netvane_api.moc"
