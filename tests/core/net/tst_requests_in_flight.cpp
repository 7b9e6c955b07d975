/*
 * Starts two requests that can't finish by themselves, ends them through endRequestsInFlight, and
 * then tries a third. Each request is wrapped in recordOutcome, which writes how it ended into an
 * Outcome owned by the test. The order matters: both requests must be at their intended stage
 * before shutdown, and the late one must come after it.
 */
#include "net/http_request.h"
#include "net/request_errors.h"
#include "net/requests_in_flight.h"
#include "support/blackhole_server.h"
#include "support/local_https_server.h"
#include "support/patience.h"

#include <QRegularExpression>
#include <QTest>

using namespace mirava;
using namespace std::chrono_literals;

namespace {

// Limits far beyond the test, so only shutdown can end the requests.
constexpr RequestLimits longLimits{10min, 10min};

// The defaults mean "still running, no network error", so a request that never ends or ends in
// another way is told apart from a cancelled one.
struct Outcome {
    bool ended = false;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
};

// Runs on its own: the callers drop the returned task, and the coroutine goes on until the request
// ends. The request's task is taken by value so that it lives in this frame. The outcome is a
// plain pointer and must outlive the coroutine.
QCoro::Task<> recordOutcome(QCoro::Task<HttpResponse> task, Outcome* outcome) {
    try {
        co_await std::move(task);
    } catch (const NetworkError& error) {
        outcome->networkError = error.code();
    } catch (...) {
    }
    // Reached after success and after any exception; an exception other than NetworkError leaves
    // the code at NoError, which the test's comparison then rejects.
    outcome->ended = true;
}

HttpRequest getRequest(const QString& origin) {
    HttpRequest request;
    request.url = QUrl(origin + u"/x");
    return request;
}

} // namespace

// Shutdown is one-way for the whole process, so a single case walks it
// through: requests stuck at different stages are aborted, their clients
// released, and later requests refused.
class TestRequestsInFlight : public QObject {
    Q_OBJECT
private slots:
    void shutdownEndsEveryRequestAndRefusesNewOnes() {
        // Aborted replies are closed: nothing may read them after.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const BlackholeServer blackhole;
        ServiceConfig neverConnects;
        neverConnects.origin =
            QStringLiteral("https://127.0.0.1:") + QString::number(blackhole.port());
        LocalHttpsServer server;
        // The request is received, but its answer is held back for 10 minutes, so it stays in the
        // waiting stage.
        server.setFallback([](const ReceivedRequest&) {
            return CannedResponse{200, QByteArrayLiteral("{}"), {}, 10min};
        });

        Outcome connecting;
        Outcome waitingForAnswer;
        recordOutcome(sendHttpRequest(neverConnects, getRequest(neverConnects.origin), longLimits),
                      &connecting);
        recordOutcome(
            sendHttpRequest(server.serviceConfig(), getRequest(server.origin()), longLimits),
            &waitingForAnswer);
        // Without this wait, shutdown could catch the second request while it is still connecting,
        // and the waiting stage would go untested.
        QTRY_VERIFY_WITH_TIMEOUT(server.requests().size() == 1, mirava::test::patienceMs);
        QCOMPARE(requestsInFlight(), 2);

        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(mirava::test::patienceMs)));
        QCOMPARE(requestsInFlight(), 0);
        // No events are processed between the call and these checks, so both coroutines must have
        // ended by the time endRequestsInFlight returns.
        QVERIFY(connecting.ended);
        QVERIFY(waitingForAnswer.ended);
        QCOMPARE(connecting.networkError, QNetworkReply::OperationCanceledError);
        QCOMPARE(waitingForAnswer.networkError, QNetworkReply::OperationCanceledError);

        Outcome late;
        recordOutcome(
            sendHttpRequest(server.serviceConfig(), getRequest(server.origin()), longLimits),
            &late);
        // Checked right after the call without running the event loop: a refused request must fail
        // at once, not later.
        QVERIFY(late.ended);
        QCOMPARE(late.networkError, QNetworkReply::OperationCanceledError);
        QCOMPARE(requestsInFlight(), 0);
        // Still the one request from before shutdown; the late one never reached the server.
        QCOMPARE(server.requests().size(), qsizetype(1));
    }
};

QTEST_GUILESS_MAIN(TestRequestsInFlight)
#include "tst_requests_in_flight.moc"
