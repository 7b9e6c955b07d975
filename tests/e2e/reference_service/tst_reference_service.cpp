/*
 * Runs end-to-end checks against a separate service process, reached both through the NetvaneApi
 * client and through hand-written HTTP over TLS. One process, started before the first test,
 * serves nearly all tests, so its injected faults and its event log are shared state: faults are
 * cleared after each test, and the log is deleted by the test that counts its lines. Client tests
 * build a fresh client, wait for its task and check either the record or the type and text of the
 * exception. Raw requests cover input that the client would not produce, such as broken escapes
 * and oversized headers.
 */
#include "forecast/daily_horoscope_request.h"
#include "forecast/date_key.h"
#include "forecast/forecast_validation.h"
#include "net/request_errors.h"
#include "netvane/netvane_api.h"
#include "support/reference_service_process.h"
#include "support/test_certificate.h"
#include "support/wait_for_task.h"

#include <QFile>
#include <QSet>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <nlohmann/json.hpp>

using namespace mirava;
using namespace std::chrono_literals;

namespace {

// What a faultModes row expects. The data table holds it as an int, which the test casts back
// before comparing.
enum class Outcome {
    Succeeds,
    ConnectionRefused,
    ClosedWithoutAnswer,
    ResponseTimeout,
    ServiceMessage,
    InvalidJson,
    NotUtf8,
    WrongDay,
};

// One raw exchange over TLS: writes `request` as it is and reads the answer
// until the service closes the connection.
struct RawAnswer {
    // Stays 0 when no HTTP answer could be read, so a failed exchange also fails the caller's
    // check for 400 to 499.
    int status = 0;
    QByteArray body;
};

// Opens a new connection for each request, so one broken request cannot disturb the next. Failure
// to connect, an answer that does not start with HTTP/1.1 or one without a complete head gives a
// default RawAnswer instead of an exception.
RawAnswer exchange(const ReferenceServiceProcess& service, const QByteArray& request) {
    QSslSocket socket;
    QSslConfiguration configuration = socket.sslConfiguration();
    // The service's own certificate is added as a root for this socket only; without it the
    // handshake would fail verification.
    configuration.addCaCertificates(QSslCertificate::fromPath(service.certificatePath()));
    socket.setSslConfiguration(configuration);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), service.port());
    if (!socket.waitForEncrypted(10'000))
        return {};
    socket.write(request);
    QByteArray received;
    // Each wait lasts up to 10 seconds and the loop ends on close or silence. A service that keeps
    // the connection open therefore costs a full wait but does not hang the test.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10'000))
        received += socket.readAll();
    // Picks up bytes that arrived together with the close, after the loop condition had already
    // turned false.
    received += socket.readAll();
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (!received.startsWith("HTTP/1.1 ") || headEnd < 0)
        return {};
    // "HTTP/1.1 " is 9 characters long, so in "HTTP/1.1 404 Not Found" mid(9, 3) is "404". The
    // body starts 4 bytes after headEnd, past the blank line.
    return RawAnswer{received.mid(9, 3).toInt(), received.mid(headEnd + 4)};
}

// Builds a well-formed request around parts that may be bad. Content-Length counts the bytes of
// the body, and "Connection: close" asks the service to end the connection, which is what lets
// exchange() finish without waiting for its timeout.
QByteArray requestText(const QByteArray& method, const QByteArray& target, const QByteArray& body,
                       const QByteArray& token) {
    return method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
           token + "\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

class TestReferenceService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void forecastIsForTheDayAndSignAsked_data();
    void forecastIsForTheDayAndSignAsked();
    void everySignForAMonthPassesValidation();
    void unknownSignIsNotFoundWithDetail();
    void wrongTokenGivesTheServiceDetail_data();
    void wrongTokenGivesTheServiceDetail();
    void faultModes_data();
    void faultModes();
    void faultFromTheCommandLine();
    void untrustedCertificateFailsTheHandshake_data();
    void untrustedCertificateFailsTheHandshake();
    void badRequestsGetDetailsAndTheServiceLivesOn();
    void usageEventsAreAppendedToTheLog();
    void malformedUsageEventIsRejected();

private:
    // Takes the configuration from the running process, so it may be called only after
    // initTestCase(). The returned temporary lives until the end of the full expression, which
    // covers the waitForTask() call around it.
    NetvaneApi api(RequestLimits limits = NetvaneApi::defaultLimits) const {
        return NetvaneApi(m_service->serviceConfig(), limits);
    }

    std::unique_ptr<ReferenceServiceProcess> m_service;
};

void TestReferenceService::initTestCase() {
    m_service = std::make_unique<ReferenceServiceProcess>();
}

// Qt Test runs this after every test function and every data row, also after a failed one, so a
// fault set by one row cannot leak into the next.
void TestReferenceService::cleanup() {
    m_service->setFaults({});
}

void TestReferenceService::forecastIsForTheDayAndSignAsked_data() {
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QDate>("day");
    QTest::newRow("libra") << QStringLiteral("libra") << QDate(2026, 3, 7);
    QTest::newRow("aries, new year") << QStringLiteral("aries") << QDate(2026, 1, 1);
    QTest::newRow("pisces, leap day") << QStringLiteral("pisces") << QDate(2024, 2, 29);
    QTest::newRow("capricorn, year end") << QStringLiteral("capricorn") << QDate(2026, 12, 31);
    QTest::newRow("sagittarius") << QStringLiteral("sagittarius") << QDate(2027, 6, 15);
}

void TestReferenceService::forecastIsForTheDayAndSignAsked() {
    QFETCH(QString, sign);
    QFETCH(QDate, day);
    // The same question is asked twice and the full dumps are compared, so the content must depend
    // on sign and day and not vary between calls.
    const NetvaneDailyHoroscope first = waitForTask(dailyHoroscope(api(), sign, day));
    QCOMPARE(first.date, dateKey(day));
    QCOMPARE(first.sign, sign);
    QVERIFY(isValidDailyContent(first, dateKey(day), sign));
    const NetvaneDailyHoroscope again = waitForTask(dailyHoroscope(api(), sign, day));
    QCOMPARE(again.toJson().dump(), first.toJson().dump());
    // The following day crosses a boundary in some rows: 2024-02-29 leads to 2024-03-01, and
    // 2026-12-31 to 2027-01-01.
    const NetvaneDailyHoroscope nextDay = waitForTask(dailyHoroscope(api(), sign, day.addDays(1)));
    QCOMPARE(nextDay.date, dateKey(day.addDays(1)));
}

void TestReferenceService::everySignForAMonthPassesValidation() {
    const QStringList signs = {
        QStringLiteral("aries"),     QStringLiteral("taurus"),   QStringLiteral("gemini"),
        QStringLiteral("cancer"),    QStringLiteral("leo"),      QStringLiteral("virgo"),
        QStringLiteral("libra"),     QStringLiteral("scorpio"),  QStringLiteral("sagittarius"),
        QStringLiteral("capricorn"), QStringLiteral("aquarius"), QStringLiteral("pisces")};
    QSet<QString> overviews;
    for (const QString& sign : signs) {
        // Stops when the month becomes June, giving 31 days for each of 12 signs, or 372 requests.
        for (QDate day(2026, 5, 1); day.month() == 5; day = day.addDays(1)) {
            const NetvaneDailyHoroscope record = waitForTask(dailyHoroscope(api(), sign, day));
            QVERIFY2(isValidDailyContent(record, dateKey(day), sign),
                     qPrintable(sign + u' ' + dateKey(day)));
            overviews.insert(record.overview);
        }
    }
    // Validation alone would also accept one text repeated for every day; this demands at least 6
    // different overviews.
    QVERIFY(overviews.size() > 5);
}

void TestReferenceService::unknownSignIsNotFoundWithDetail() {
    try {
        waitForTask(api().get(QStringLiteral("/mirava/horoscope/ophiuchus?date=2026-03-07")));
        // QFAIL records the failure and returns from the function; it does not throw, so the
        // handler below cannot swallow it.
        QFAIL("an unknown sign was answered");
    } catch (const NetvaneApiException& error) {
        QCOMPARE(error.message(), QStringLiteral("Unknown sign \"ophiuchus\""));
    }
}

void TestReferenceService::wrongTokenGivesTheServiceDetail_data() {
    QTest::addColumn<QString>("token");
    QTest::newRow("another token") << QStringLiteral("x8Qk2b-Lr0_sQ1mZ4nV7pT9wY3cE6hJ5aD0fG2iK8lM");
    // A token that is a strict prefix of the right one must fail too, which a comparison over only
    // the shorter length would miss.
    QTest::newRow("token with one character less")
        << QString::fromUtf16(ReferenceServiceProcess::defaultToken).chopped(1);
    QTest::newRow("empty token") << QString();
}

void TestReferenceService::wrongTokenGivesTheServiceDetail() {
    QFETCH(QString, token);
    const NetvaneApi wrong(m_service->serviceConfig(token));
    try {
        waitForTask(wrong.get(QStringLiteral("/mirava/horoscope/libra?date=2026-03-07")));
        QFAIL("a wrong token was accepted");
    } catch (const NetvaneApiException& error) {
        QCOMPARE(error.message(), QStringLiteral("Invalid access token"));
    }
}

void TestReferenceService::faultModes_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    // Refusing a single endpoint still lets the connection open, so the client sees it closed
    // without an answer. Only "all=refuse" in the next row makes the connection itself fail.
    QTest::newRow("refuse") << QStringLiteral("forecast=refuse")
                            << int(Outcome::ClosedWithoutAnswer) << QString();
    QTest::newRow("refuse all") << QStringLiteral("all=refuse") << int(Outcome::ConnectionRefused)
                                << QString();
    QTest::newRow("hang") << QStringLiteral("forecast=hang") << int(Outcome::ResponseTimeout)
                          << QString();
    // 3000 ms is beyond both limits set in faultModes(), 2 s and 400 ms, while the 50 ms of the
    // next row is within both.
    QTest::newRow("slow beyond the limit")
        << QStringLiteral("forecast=slow:3000") << int(Outcome::ResponseTimeout) << QString();
    QTest::newRow("slow within the limit")
        << QStringLiteral("forecast=slow:50") << int(Outcome::Succeeds) << QString();
    QTest::newRow("status with a JSON body")
        << QStringLiteral("forecast=status:503:{\"detail\": \"Прогноз обновляется\"}")
        << int(Outcome::ServiceMessage) << QStringLiteral("Прогноз обновляется");
    // Everything after the colon that follows the status code is the body, including further
    // colons. The expected message has lost the spaces at both ends.
    QTest::newRow("status with a text body")
        << QStringLiteral("forecast=status:502:  upstream: bad gateway  ")
        << int(Outcome::ServiceMessage) << QStringLiteral("upstream: bad gateway");
    // With no body given, the service supplies its own text naming the status.
    QTest::newRow("status without a body")
        << QStringLiteral("forecast=status:500") << int(Outcome::ServiceMessage)
        << QStringLiteral("Injected fault: status 500");
    QTest::newRow("not JSON") << QStringLiteral("forecast=not-json") << int(Outcome::InvalidJson)
                              << QString();
    QTest::newRow("not UTF-8") << QStringLiteral("forecast=not-utf8") << int(Outcome::NotUtf8)
                               << QString();
    QTest::newRow("wrong day") << QStringLiteral("forecast=wrong-day") << int(Outcome::WrongDay)
                               << QString();
    // A fault is bound to its endpoint: a hanging chat must leave forecasts untouched.
    QTest::newRow("fault of another endpoint")
        << QStringLiteral("chat=hang") << int(Outcome::Succeeds) << QString();
}

// Each way the call can end has its own branch, and each branch checks that the row expected it. A
// row that expects an error but gets a record fails at the comparison with Succeeds.
void TestReferenceService::faultModes() {
    QFETCH(QString, fault);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    m_service->setFaults({fault});
    const QDate day(2026, 3, 7);
    const RequestLimits limits{2s, 400ms};
    try {
        const NetvaneDailyHoroscope record =
            waitForTask(dailyHoroscope(api(limits), QStringLiteral("libra"), day));
        if (Outcome(outcome) == Outcome::WrongDay) {
            // The client hands over a record for 2026-03-06 without an exception; it is
            // isValidDailyContent() that turns down the wrong day, so callers have to run it.
            QCOMPARE(record.date, dateKey(day.addDays(-1)));
            QVERIFY(!isValidDailyContent(record, dateKey(day), QStringLiteral("libra")));
        } else {
            QCOMPARE(Outcome(outcome), Outcome::Succeeds);
            QCOMPARE(record.date, dateKey(day));
        }
    } catch (const NetworkError& error) {
        // Both refusal rows arrive as NetworkError and differ only in the code.
        if (Outcome(outcome) == Outcome::ConnectionRefused)
            QCOMPARE(error.code(), QNetworkReply::ConnectionRefusedError);
        else if (Outcome(outcome) == Outcome::ClosedWithoutAnswer)
            QCOMPARE(error.code(), QNetworkReply::RemoteHostClosedError);
        else
            QFAIL(qPrintable(QStringLiteral("network error: ") + error.message()));
    } catch (const TimeoutError& error) {
        QCOMPARE(Outcome(outcome), Outcome::ResponseTimeout);
        // The type alone is not enough: the error must also name the response limit as the one
        // that ran out.
        QCOMPARE(error.limit(), TimeoutError::Limit::Response);
    } catch (const NetvaneApiException& error) {
        QCOMPARE(Outcome(outcome), Outcome::ServiceMessage);
        QCOMPARE(error.message(), message);
    } catch (const FormatError& error) {
        if (Outcome(outcome) == Outcome::InvalidJson)
            QCOMPARE(error.message(), QStringLiteral("Netvane returned invalid JSON"));
        else
            QCOMPARE(Outcome(outcome), Outcome::NotUtf8);
    }
}

void TestReferenceService::faultFromTheCommandLine() {
    // Uses a process of its own, since the fault has to be present from the start. The message is
    // read from an "error" member here, whereas the faultModes rows use "detail".
    const ReferenceServiceProcess faulty(
        {QStringLiteral("--fault"), QStringLiteral("forecast=status:418:{\"error\": \"teapot\"}")});
    const NetvaneApi client(faulty.serviceConfig());
    try {
        waitForTask(client.get(QStringLiteral("/mirava/horoscope/libra?date=2026-03-07")));
        QFAIL("the fault given on the command line was not applied");
    } catch (const NetvaneApiException& error) {
        QCOMPARE(error.message(), QStringLiteral("teapot"));
    }
    // An empty list also removes the fault given at start, so the same client now gets a forecast.
    faulty.setFaults({});
    QVERIFY(waitForTask(client.get(QStringLiteral("/mirava/horoscope/libra?date=2026-03-07")))
                .contains("overview"));
}

void TestReferenceService::untrustedCertificateFailsTheHandshake_data() {
    QTest::addColumn<bool>("trustAnotherCertificate");
    QTest::newRow("system roots only") << false;
    QTest::newRow("another self-signed certificate trusted") << true;
}

void TestReferenceService::untrustedCertificateFailsTheHandshake() {
    QFETCH(bool, trustAnotherCertificate);
    ServiceConfig config = m_service->serviceConfig();
    // Removes the service's certificate from the trusted roots, leaving the client nothing that
    // vouches for it.
    config.extraTrustedRoots.clear();
    if (trustAnotherCertificate)
        config.extraTrustedRoots.append(TestCertificate::shared().certificate);
    try {
        waitForTask(
            NetvaneApi(config).get(QStringLiteral("/mirava/horoscope/libra?date=2026-03-07")));
        QFAIL("an untrusted certificate was accepted");
    } catch (const NetworkError& error) {
        QCOMPARE(error.code(), QNetworkReply::SslHandshakeFailedError);
    }
}

// Sends 486 requests, 60 times 5 plus 30 times 6 plus 3 times 2. Each must get a 4xx status and a
// JSON object with a string "detail", and afterwards the same process must still answer a normal
// forecast.
void TestReferenceService::badRequestsGetDetailsAndTheServiceLivesOn() {
    const QByteArray token = m_service->token().toUtf8();
    QList<QByteArray> requests;
    for (int i = 0; i < 60; ++i) {
        // One copy of the text is 24 bytes and never closes its brace, so every cut is invalid
        // JSON. For i = 0 the first 10 bytes remain; for i = 59 the limit of 187 exceeds the 120
        // bytes of five copies, and all of them are sent.
        const QByteArray broken =
            QByteArray("{\"event\": \"app_opened\", ").repeated(i % 5 + 1).left(10 + i * 3);
        requests.append(requestText("POST", "/api/mirava/event", broken, token));
        requests.append(requestText("POST", "/api/mirava/chat", "[1, 2", token));
        requests.append(requestText("GET", "/api/unknown/" + QByteArray::number(i), {}, token));
        // Odd rounds send an escape that is not hexadecimal; even rounds send valid escapes whose
        // bytes are not UTF-8.
        requests.append(requestText(
            "GET", "/api/mirava/horoscope/libra?date=" + QByteArray(i % 2 ? "%ZZ" : "%FF%FE"), {},
            token));
        // C3 opens a two-byte UTF-8 sequence, but 28 cannot continue it, so the sign in the path
        // is undecodable.
        requests.append(
            requestText("GET", "/api/mirava/horoscope/%C3%28?date=2026-03-07", {}, token));
    }
    for (int i = 0; i < 30; ++i) {
        requests.append(requestText("POST", "/api/mirava/event", "\xFF\xFE{}", token));
        requests.append(requestText("DELETE", "/api/mirava/event", {}, token));
        requests.append(requestText("GET", "/api/mirava/client?phone=%2", {}, token));
        // These three bypass requestText() because the fault lies in the request line or the
        // headers, which that function always writes correctly.
        requests.append("GARBAGE\r\n\r\n");
        requests.append("GET /x HTTP/1.1\r\nContent-Length: many\r\n\r\n");
        requests.append("GET /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n");
    }
    for (int i = 0; i < 3; ++i) {
        // Oversized input: a body of 3 MiB, then a single header value of 100 KiB.
        requests.append(
            requestText("POST", "/api/mirava/event", QByteArray(3 * 1024 * 1024, '{'), token));
        requests.append("GET /x HTTP/1.1\r\nX-Long: " + QByteArray(100 * 1024, 'a') + "\r\n\r\n");
    }

    for (const QByteArray& request : std::as_const(requests)) {
        const RawAnswer answer = exchange(*m_service, request);
        QVERIFY2(answer.status >= 400 && answer.status < 500, request.left(80).constData());
        // With exceptions switched off, an unparsable body gives a discarded value, for which
        // is_object() is false. The check below then fails and prints the body instead of the test
        // ending in an exception.
        const auto body =
            nlohmann::ordered_json::parse(answer.body.cbegin(), answer.body.cend(), nullptr, false);
        QVERIFY2(body.is_object() && body.contains("detail") && body["detail"].is_string(),
                 answer.body.constData());
    }

    const NetvaneDailyHoroscope record =
        waitForTask(dailyHoroscope(api(), QStringLiteral("leo"), QDate(2026, 8, 1)));
    QCOMPARE(record.sign, QStringLiteral("leo"));
}

void TestReferenceService::usageEventsAreAppendedToTheLog() {
    // Earlier tests may have left events in the shared log; the count of 2 below holds only from
    // an empty start.
    QFile::remove(m_service->dataDir() + QStringLiteral("/events.jsonl"));
    waitForTask(api().trackMiravaEvent(QStringLiteral("app_opened"), QStringLiteral("inst-1"),
                                       std::nullopt, nlohmann::ordered_json::object()));
    const nlohmann::ordered_json details = {{"server_code", "nl-ams-1"}};
    waitForTask(api().trackMiravaEvent(QStringLiteral("vpn_connected"), QStringLiteral("inst-1"),
                                       QStringLiteral(" +79990000001 "), details));

    QFile log(m_service->dataDir() + QStringLiteral("/events.jsonl"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Trimming removes the final newline, which would otherwise yield a third, empty entry.
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    const auto first = nlohmann::ordered_json::parse(lines[0].toStdString())["body"];
    // Comparing the dump fixes the order of members as well as their values. It also shows that a
    // missing phone and empty details are left out rather than sent as null or {}.
    QCOMPARE(first.dump(), std::string(R"({"event":"app_opened","installation_id":"inst-1",)"
                                       R"("platform":"windows","app_version":"0.6.4+34"})"));
    const auto second = nlohmann::ordered_json::parse(lines[1].toStdString())["body"];
    // The phone was passed with a space at each end and must be logged without them.
    QVERIFY(second["phone"] == "+79990000001");
    QVERIFY(second["details"] == details);
}

void TestReferenceService::malformedUsageEventIsRejected() {
    // Has the same four members as the accepted event above, but with installation_id before
    // event. It has to be ordered_json, because plain nlohmann::json sorts its keys and would lose
    // the order under test.
    const nlohmann::ordered_json misplaced = {{"installation_id", "inst-1"},
                                              {"event", "app_opened"},
                                              {"platform", "windows"},
                                              {"app_version", "0.6.4+34"}};
    try {
        waitForTask(api().post(QStringLiteral("/mirava/event"), misplaced));
        QFAIL("a misordered event was accepted");
    } catch (const NetvaneApiException& error) {
        QCOMPARE(error.message(), QStringLiteral("Unexpected or misplaced member \"event\""));
    }
}

// Provides a QCoreApplication, whose event loop the network code needs, without requiring a
// display.
QTEST_GUILESS_MAIN(TestReferenceService)
#include "tst_reference_service.moc"
