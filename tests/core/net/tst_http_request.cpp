/*
 * Checks sendHttpRequest against local servers: what reaches the server, what comes back, and
 * which error ends a request that goes wrong. An HTTP status of any kind tested here is an answer,
 * while failures arrive as exceptions: TimeoutError for a limit that ran out, FormatError for a
 * body over the size cap, NetworkError for a connection, certificate or redirect that is refused.
 * The helpers wait for the task and turn such an exception into a value the tests can compare. In
 * the limit tests just one limit is short, so the result shows which one fired.
 */
#include "net/http_request.h"
#include "net/request_errors.h"
#include "support/blackhole_server.h"
#include "support/local_https_server.h"
#include "support/test_certificate.h"
#include "support/wait_for_task.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace mirava;
using namespace std::chrono_literals;

// Lets a CannedResponse travel through QVariant, which the data tables need for their "answer"
// column and QFETCH.
Q_DECLARE_METATYPE(mirava::CannedResponse)

namespace {

constexpr RequestLimits generousLimits{5s, 5s};

// Waits for the task and returns the exception if it is of type Error. An answer gives nullopt, so
// a test that expects a failure stops at its QVERIFY. An exception of an unrelated type is not
// caught and leaves the function, so a wrong kind of error is not mistaken for the expected one.
template <typename Error> std::optional<Error> failureOf(QCoro::Task<HttpResponse> task) {
    try {
        waitForTask(std::move(task));
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

// How a request ended: "answer", "format" or "timeout:<limit name>".
QString outcomeOf(QCoro::Task<HttpResponse> task) {
    // A network error is not among the outcomes, so it is not turned into a name here.
    try {
        waitForTask(std::move(task));
    } catch (const FormatError&) {
        return QStringLiteral("format");
    } catch (const TimeoutError& error) {
        return QStringLiteral("timeout:") + error.limitName();
    }
    return QStringLiteral("answer");
}

// Sets the URL alone and leaves the method at its default, which the GET routes in these tests
// answer. The target may include a query, as in "/echo?a=1".
HttpRequest getRequest(const QString& origin, const QString& target) {
    HttpRequest request;
    request.url = QUrl(origin + target);
    return request;
}

} // namespace

class TestHttpRequest : public QObject {
    Q_OBJECT
private slots:
    // However a request ends, Qt is never asked to do something it warns
    // about (reading a closed reply, reporting an error twice).
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void deliversRequestAndAnswerAsSent() {
        LocalHttpsServer server;
        const HeaderPairs answerHeaders{{QByteArrayLiteral("X-Answer"), QByteArrayLiteral("42")}};
        // The answer has a status other than 200 and a body of bytes outside ASCII, so a fixed
        // status or a change of encoding on the way would be noticed.
        server.route(QByteArrayLiteral("POST"), QStringLiteral("/echo"),
                     CannedResponse{201, QByteArrayLiteral("\xd0\xbe\xd0\xba"), answerHeaders, {}});

        HttpRequest request = getRequest(server.origin(), QStringLiteral("/echo?a=1"));
        request.method = QByteArrayLiteral("POST");
        request.headers = {{QByteArrayLiteral("X-Request"), QByteArrayLiteral("yes")}};
        request.body = QByteArrayLiteral("{\"k\":1}");
        const HttpResponse response = waitForTask(
            sendHttpRequest(server.serviceConfig(), std::move(request), generousLimits));

        QCOMPARE(response.statusCode, 201);
        // Sent as "X-Answer" and looked up as "x-answer": the lookup does not depend on case.
        QCOMPARE(response.header("x-answer"), QByteArrayLiteral("42"));
        QCOMPARE(response.body, QByteArrayLiteral("\xd0\xbe\xd0\xba"));
        QCOMPARE(server.requests().size(), 1);
        const ReceivedRequest& received = server.requests().first();
        QCOMPARE(received.method, QByteArrayLiteral("POST"));
        QCOMPARE(received.target(), QStringLiteral("/echo?a=1"));
        QCOMPARE(received.header("x-request"), QByteArrayLiteral("yes"));
        QCOMPARE(received.body, QByteArrayLiteral("{\"k\":1}"));
    }

    void errorStatusIsAnAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("bad request") << 400;
        QTest::newRow("not found") << 404;
        QTest::newRow("method not allowed") << 405;
        QTest::newRow("conflict") << 409;
        QTest::newRow("unprocessable") << 422;
        QTest::newRow("too many requests") << 429;
        QTest::newRow("unauthorized") << 401;
        QTest::newRow("server error") << 500;
        QTest::newRow("unavailable") << 503;
    }
    // The status and the body must both arrive, with no exception, so that the caller can decide
    // what a 404 or a 503 means for it.
    void errorStatusIsAnAnswer() {
        QFETCH(int, status);
        LocalHttpsServer server;
        server.route(QByteArrayLiteral("GET"), QStringLiteral("/x"),
                     CannedResponse{status, QByteArrayLiteral("why"), {}, {}});
        const HttpResponse response = waitForTask(
            sendHttpRequest(server.serviceConfig(),
                            getRequest(server.origin(), QStringLiteral("/x")), generousLimits));
        QCOMPARE(response.statusCode, status);
        QCOMPARE(response.body, QByteArrayLiteral("why"));
    }

    void connectLimitAbortsAHangingConnect() {
        const BlackholeServer blackhole;
        ServiceConfig config;
        config.origin = QStringLiteral("https://127.0.0.1:") + QString::number(blackhole.port());
        // The connect limit is 300 ms and the response limit 5 s, so a request that hangs while
        // connecting must be ended by the first and report it by name.
        const auto timeout = failureOf<TimeoutError>(sendHttpRequest(
            config, getRequest(config.origin, QStringLiteral("/x")), RequestLimits{300ms, 5s}));
        QVERIFY(timeout);
        QCOMPARE(timeout->limit(), TimeoutError::Limit::Connect);
        QCOMPARE(timeout->limitName(), QStringLiteral("connect"));
    }

    void responseLimitAbortsALateAnswer() {
        LocalHttpsServer server;
        // The answer comes after 3 s, ten times the response limit of 300 ms. The connect limit is
        // 5 s, so it cannot be the one that ends the request.
        server.route(QByteArrayLiteral("GET"), QStringLiteral("/slow"),
                     CannedResponse{200, QByteArrayLiteral("{}"), {}, 3s});
        const auto timeout = failureOf<TimeoutError>(sendHttpRequest(
            server.serviceConfig(), getRequest(server.origin(), QStringLiteral("/slow")),
            RequestLimits{5s, 300ms}));
        QVERIFY(timeout);
        QCOMPARE(timeout->limit(), TimeoutError::Limit::Response);
        QCOMPARE(timeout->limitName(), QStringLiteral("response"));
    }

    void answerWithinTheLimitsArrives() {
        LocalHttpsServer server;
        // A short delay must not count as a timeout: 50 ms against limits of 5 s.
        server.route(QByteArrayLiteral("GET"), QStringLiteral("/later"),
                     CannedResponse{200, QByteArrayLiteral("done"), {}, 50ms});
        const HttpResponse response = waitForTask(
            sendHttpRequest(server.serviceConfig(),
                            getRequest(server.origin(), QStringLiteral("/later")), generousLimits));
        QCOMPARE(response.body, QByteArrayLiteral("done"));
    }

    // Each of these would hold the request, and its memory, for as long as
    // the server likes without a body limit.
    void bodyOutsideItsLimitsEndsTheRequest_data() {
        QTest::addColumn<CannedResponse>("answer");
        // Long where only the size cap can end the request.
        QTest::addColumn<int>("bodyLimitMs");
        QTest::addColumn<QString>("outcome");
        const QByteArray kilobyte(1024, 'x');
        const int tenMinutes = 600'000;
        // At one byte every 100 ms the 1024 bytes would take more than 100 s. The body limit of
        // 400 ms ends the request long before, although data keeps coming in.
        QTest::newRow("body dripping a byte at a time")
            << CannedResponse{200, kilobyte, {}, 0ms, 100ms, 1, false} << 400
            << QStringLiteral("timeout:body");
        // 80 KiB is declared against a cap of 64 KiB. The body limit of ten minutes leaves the
        // size as the reason for the failure.
        QTest::newRow("declared length over the cap")
            << CannedResponse{200, kilobyte.repeated(80), {}, 0ms, 0ms, 1, false} << tenMinutes
            << QStringLiteral("format");
        // With no declared length the cap can only be applied to what has arrived. Four pieces of
        // 16 KiB fill the 64 KiB exactly, and the fifth goes over.
        QTest::newRow("endless body without a declared length")
            << CannedResponse{200, kilobyte.repeated(16), {}, 0ms, 1ms, 16 * 1024, true}
            << tenMinutes << QStringLiteral("format");
    }
    void bodyOutsideItsLimitsEndsTheRequest() {
        QFETCH(CannedResponse, answer);
        QFETCH(int, bodyLimitMs);
        QFETCH(QString, outcome);
        LocalHttpsServer server;
        server.route(QByteArrayLiteral("GET"), QStringLiteral("/body"), answer);
        // The last value is the size cap of 65,536 bytes. The first two limits stay at 5 s, so a
        // row that expects "timeout:body" cannot pass through one of them.
        const RequestLimits limits{5s, 5s, std::chrono::milliseconds(bodyLimitMs), 64 * 1024};
        QCOMPARE(outcomeOf(sendHttpRequest(server.serviceConfig(),
                                           getRequest(server.origin(), QStringLiteral("/body")),
                                           limits)),
                 outcome);
    }

    void bodyWithinItsLimitsArrivesWhole_data() {
        QTest::addColumn<CannedResponse>("answer");
        QByteArray capSized(64 * 1024, 'a');
        // A different last byte makes the end of the body recognisable among 65,535 equal ones.
        capSized.back() = 'z';
        // The cap is inclusive: a body of 65,536 bytes is accepted, and only a longer one is
        // refused.
        QTest::newRow("exactly the cap") << CannedResponse{200, capSized, {}, 0ms, 0ms, 1, false};
        // Nine pieces of 7000 bytes make 63,000, and a tenth of 2536 reaches the cap. The running
        // count must not refuse the body at that point.
        QTest::newRow("exactly the cap, in pieces")
            << CannedResponse{200, capSized, {}, 0ms, 1ms, 7000, false};
        // Status 204 comes without a body, which must give an empty answer and not leave the
        // request waiting for data.
        QTest::newRow("empty") << CannedResponse{204, {}, {}, 0ms, 0ms, 1, false};
    }
    void bodyWithinItsLimitsArrivesWhole() {
        QFETCH(CannedResponse, answer);
        LocalHttpsServer server;
        server.route(QByteArrayLiteral("GET"), QStringLiteral("/body"), answer);
        const RequestLimits limits{5s, 5s, 30s, 64 * 1024};
        const HttpResponse response = waitForTask(sendHttpRequest(
            server.serviceConfig(), getRequest(server.origin(), QStringLiteral("/body")), limits));
        QCOMPARE(response.statusCode, answer.status);
        QCOMPARE(response.body, answer.body);
    }

    void untrustedCertificateFails_data() {
        QTest::addColumn<bool>("trustAnotherCertificate");
        QTest::newRow("no extra roots") << false;
        QTest::newRow("another certificate trusted") << true;
    }
    void untrustedCertificateFails() {
        QFETCH(bool, trustAnotherCertificate);
        LocalHttpsServer server;
        ServiceConfig config = server.serviceConfig();
        // The server's own certificate is among these roots in the configuration it hands out.
        // Without it the handshake has to fail.
        config.extraTrustedRoots.clear();
        QTemporaryDir otherDir;
        if (trustAnotherCertificate) {
            // Adding some other root must not make the client accept the server's certificate, so
            // both rows expect the same error.
            config.extraTrustedRoots = {TestCertificate::generate(otherDir.path()).certificate};
        }
        const auto failure = failureOf<NetworkError>(sendHttpRequest(
            config, getRequest(server.origin(), QStringLiteral("/x")), generousLimits));
        QVERIFY(failure);
        QCOMPARE(failure->code(), QNetworkReply::SslHandshakeFailedError);
    }

    void offlineConfigurationFailsAtOnce() {
        QCoro::Task<HttpResponse> task = sendHttpRequest(
            ServiceConfig{}, getRequest(QString(), QStringLiteral("/x")), generousLimits);
        // Checked before anything runs the event loop: with no origin configured the task has to
        // be finished as soon as the call returns.
        QVERIFY(task.isReady());
        const auto failure = failureOf<NetworkError>(std::move(task));
        QVERIFY(failure);
        QVERIFY(!failure->message().isEmpty());
    }

    void refusedConnectionIsANetworkError() {
        QTcpServer probe;
        // Port 0 lets the system choose a free port. Closing the listener afterwards leaves a port
        // number that was valid a moment ago and has nobody behind it, so the connection is
        // refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 closedPort = probe.serverPort();
        probe.close();
        ServiceConfig config;
        config.origin = QStringLiteral("https://127.0.0.1:") + QString::number(closedPort);
        const auto failure = failureOf<NetworkError>(sendHttpRequest(
            config, getRequest(config.origin, QStringLiteral("/x")), generousLimits));
        QVERIFY(failure);
        QCOMPARE(failure->code(), QNetworkReply::ConnectionRefusedError);
    }

    void redirectIsFollowedWithinTheOriginOnly() {
        LocalHttpsServer server;
        LocalHttpsServer elsewhere;
        const HeaderPairs inside{{QByteArrayLiteral("Location"), QByteArrayLiteral("/target")}};
        // The target is a full URL here, because it leads to the second server. That server runs
        // on a port of its own and so has another origin.
        const HeaderPairs outside{
            {QByteArrayLiteral("Location"), (elsewhere.origin() + u"/target").toUtf8()}};
        server.route(QByteArrayLiteral("GET"), QStringLiteral("/inside"),
                     CannedResponse{302, {}, inside, {}});
        server.route(QByteArrayLiteral("GET"), QStringLiteral("/outside"),
                     CannedResponse{302, {}, outside, {}});
        server.route(QByteArrayLiteral("GET"), QStringLiteral("/target"),
                     CannedResponse{200, QByteArrayLiteral("here"), {}, {}});
        // The second server would answer with "there" if it were asked, so a followed redirect
        // would succeed and be noticed, not fail for some other reason.
        elsewhere.route(QByteArrayLiteral("GET"), QStringLiteral("/target"),
                        CannedResponse{200, QByteArrayLiteral("there"), {}, {}});
        ServiceConfig config = server.serviceConfig();

        HttpRequest toInside = getRequest(server.origin(), QStringLiteral("/inside"));
        toInside.headers = {{QByteArrayLiteral("authorization"), QByteArrayLiteral("Bearer t")}};
        const HttpResponse followed =
            waitForTask(sendHttpRequest(config, toInside, generousLimits));
        QCOMPARE(followed.statusCode, 200);
        QCOMPARE(followed.body, QByteArrayLiteral("here"));

        // A copy of the first request, with the same authorization header, so the two cases differ
        // in the URL alone.
        HttpRequest toOutside = toInside;
        toOutside.url = QUrl(server.origin() + u"/outside");
        const auto stopped =
            failureOf<NetworkError>(sendHttpRequest(config, toOutside, generousLimits));
        QVERIFY(stopped);
        // An error alone would not be enough: the request and its authorization header must not
        // have reached the other server at all.
        QVERIFY(elsewhere.requests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHttpRequest)
#include "tst_http_request.moc"
