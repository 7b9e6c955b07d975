/*
 * Starts the reference service with its event route set to hang, fetches one horoscope to show
 * that it answers, then leaves a complete POST to that route open on a TLS socket of its own. With
 * the request still unanswered it stops the service and judges the exit code and standard error.
 * The order matters: the stop must come after the request has left this process, or nothing would
 * be pending.
 */
#include "forecast/daily_horoscope_request.h"
#include "netvane/netvane_api.h"
#include "support/patience.h"
#include "support/reference_service_process.h"
#include "support/sanitizer_report.h"
#include "support/wait_for_task.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>

using namespace mirava;

// The reference service stops when its standard input closes, also with a
// request it will never answer still open, and ends cleanly (in the sanitize
// build: without any leak or other report).
class TestServiceShutdown : public QObject {
    Q_OBJECT
private slots:
    void stopsCleanlyWithARequestLeftOpen() {
        ReferenceServiceProcess service({QStringLiteral("--fault"), QStringLiteral("event=hang")});
        const NetvaneDailyHoroscope record = waitForTask(dailyHoroscope(
            NetvaneApi(service.serviceConfig()), QStringLiteral("leo"), QDate(2026, 8, 1)));
        QCOMPARE(record.sign, QStringLiteral("leo"));

        // Declared at function scope so that the connection outlives the call to stop(); closing
        // it sooner would take the open request away.
        QSslSocket hanging;
        QSslConfiguration tls = hanging.sslConfiguration();
        tls.addCaCertificates(QSslCertificate::fromPath(service.certificatePath()));
        hanging.setSslConfiguration(tls);
        hanging.connectToHostEncrypted(QStringLiteral("127.0.0.1"), service.port());
        QTRY_VERIFY_WITH_TIMEOUT(hanging.isEncrypted(), mirava::test::patienceMs);
        const QByteArray body = R"({"event":"app_opened","installation_id":"i",)"
                                R"("platform":"windows","app_version":"0.6.4+34"})";
        hanging.write("POST /api/mirava/event HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: "
                      "Bearer " +
                      service.token().toUtf8() +
                      "\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Both counters must reach zero: bytesToWrite() counts plain bytes still to be encrypted,
        // encryptedBytesToWrite() the encrypted ones still waiting for the network.
        QTRY_VERIFY_WITH_TIMEOUT(hanging.encryptedBytesToWrite() == 0 &&
                                     hanging.bytesToWrite() == 0,
                                 mirava::test::patienceMs);

        const ReferenceServiceProcess::Exit exit = service.stop();
        QVERIFY2(exit.code == 0, qPrintable(exit.standardError));
        QVERIFY2(!mirava::test::hasSanitizerReport(exit.standardError),
                 qPrintable(exit.standardError));
    }
};

QTEST_GUILESS_MAIN(TestServiceShutdown)
#include "tst_service_shutdown.moc"
