#include "forecast/daily_horoscope_request.h"
#include "netvane/netvane_api.h"
#include "support/patience.h"
#include "support/reference_service_process.h"
#include "support/wait_for_task.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

using namespace mirava;
using namespace std::chrono_literals;

namespace {

// A TLS client that writes `atOnce` as soon as it is connected, then the
// bytes of `trickled` one at a time, one a second, and keeps whatever the
// service answers.
class TricklingClient {
public:
    TricklingClient(const ReferenceServiceProcess& service, QByteArray atOnce, QByteArray trickled)
        : m_atOnce(std::move(atOnce)), m_bytes(std::move(trickled)) {
        QSslConfiguration configuration = m_socket.sslConfiguration();
        configuration.addCaCertificates(QSslCertificate::fromPath(service.certificatePath()));
        m_socket.setSslConfiguration(configuration);
        QObject::connect(&m_socket, &QSslSocket::readyRead, &m_timer,
                         [this] { m_received += m_socket.readAll(); });
        QObject::connect(&m_socket, &QSslSocket::encrypted, &m_timer, [this] {
            m_socket.write(m_atOnce);
            m_timer.start();
        });
        QObject::connect(&m_timer, &QTimer::timeout, &m_socket, [this] {
            if (m_sent < m_bytes.size())
                m_socket.write(m_bytes.mid(m_sent++, 1));
        });
        m_timer.setInterval(1s);
        m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), service.port());
    }

    bool closedByService() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    QByteArray received() const { return m_received; }
    bool everythingSent() const { return m_sent >= m_bytes.size(); }

private:
    QSslSocket m_socket;
    QTimer m_timer;
    QByteArray m_atOnce;
    QByteArray m_bytes;
    qsizetype m_sent = 0;
    QByteArray m_received;
};

} // namespace

class TestServiceConnectionLimits : public QObject {
    Q_OBJECT

private slots:
    // Each byte would restart an idle limit; the request as a whole must
    // still arrive within a fixed time.
    void tricklingRequestIsCutOff_data() {
        QTest::addColumn<QByteArray>("atOnce");
        QTest::addColumn<QByteArray>("trickled");
        QTest::newRow("header block")
            << QByteArray()
            << "GET /api/mirava/horoscope/libra HTTP/1.1\r\nX-Slow: " + QByteArray(1000, 'a');
        QTest::newRow("body") << QByteArray("POST /api/mirava/event HTTP/1.1\r\nHost: "
                                            "127.0.0.1\r\nContent-Length: 1000\r\n\r\n")
                              << QByteArray(1000, 'a');
    }
    void tricklingRequestIsCutOff() {
        QFETCH(QByteArray, atOnce);
        QFETCH(QByteArray, trickled);
        const ReferenceServiceProcess service;
        TricklingClient client(service, atOnce, trickled);
        QTRY_VERIFY_WITH_TIMEOUT(client.closedByService(), mirava::test::patienceMs);
        QVERIFY(!client.everythingSent());
        QVERIFY2(client.received().startsWith("HTTP/1.1 408 "), client.received().constData());
    }

    // Clients that open a connection and never begin their TLS handshake
    // must not keep the service from answering the next one.
    void silentConnectionsDoNotHoldUpOthers() {
        const ReferenceServiceProcess service;
        std::vector<std::unique_ptr<QTcpSocket>> silent;
        for (int i = 0; i < 64; ++i) {
            silent.push_back(std::make_unique<QTcpSocket>());
            silent.back()->connectToHost(QStringLiteral("127.0.0.1"), service.port());
        }
        const auto allConnected = [&silent] {
            for (const auto& socket : silent) {
                if (socket->state() != QAbstractSocket::ConnectedState)
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allConnected(), mirava::test::patienceMs);

        const NetvaneApi api(service.serviceConfig());
        const NetvaneDailyHoroscope record =
            waitForTask(dailyHoroscope(api, QStringLiteral("libra"), QDate(2026, 3, 7)));
        QCOMPARE(record.sign, QStringLiteral("libra"));
        // Served while the silent ones still hold their handshakes, not
        // after the service gave up on them.
        QVERIFY(allConnected());
    }
};

QTEST_GUILESS_MAIN(TestServiceConnectionLimits)
#include "tst_service_connection_limits.moc"
