/*
 * Checks how a tunnel status is judged usable and healthy, and how the tunnel service turns the
 * state of a Windows service into such a status. The first table works on plain status values. The
 * other tests build an AwgTunnelService on the environment of a FakeWindowsTools, where they set
 * the service state, the transfer output or a missing engine folder before they ask the tunnel
 * anything.
 */
#include "connection/awg_connection_health.h"
#include "connection/awg_tunnel_service.h"
#include "connection/windows_awg_tunnel_exception.h"
#include "support/fake_windows_tools.h"
#include "support/wait_for_task.h"

#include <QTest>

using namespace mirava;
using namespace mirava::test;
using namespace Qt::StringLiterals;

using ServiceState = FakeWindowsTools::ServiceState;

Q_DECLARE_METATYPE(AwgConnectionHealth)

namespace {

const QString config = u"[Interface]\nPrivateKey = cHJpdmF0ZQ==\n[Peer]\nPublicKey = cHVibGlj\n"
                       u"AllowedIPs = 0.0.0.0/0\n"_s;

AwgTunnelStatus statusOf(const char* state, qint64 receivedBytes) {
    return {QString::fromLatin1(state), receivedBytes};
}

} // namespace

class TestAwgTunnelService : public QObject {
    Q_OBJECT
private slots:
    void usabilityAndHealthFollowStateAndTraffic_data() {
        QTest::addColumn<AwgTunnelStatus>("status");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<AwgConnectionHealth>("health");
        QTest::newRow("up with traffic")
            << statusOf("up", 150) << true << AwgConnectionHealth::working;
        QTest::newRow("up without traffic")
            << statusOf("up", 0) << false << AwgConnectionHealth::noInternet;
        // Usable takes a received count above zero, so -1 is treated like 0: the tunnel is up but
        // has no internet.
        QTest::newRow("up with a negative count")
            << statusOf("up", -1) << false << AwgConnectionHealth::noInternet;
        QTest::newRow("down with traffic")
            << statusOf("down", 150) << false << AwgConnectionHealth::disconnected;
        // The state is compared exactly: "UP" is not "up", so even 150 received bytes leave it
        // disconnected.
        QTest::newRow("state in another case")
            << statusOf("UP", 150) << false << AwgConnectionHealth::disconnected;
        QTest::newRow("the shell's first status")
            << AwgTunnelStatus{} << false << AwgConnectionHealth::disconnected;
    }
    void usabilityAndHealthFollowStateAndTraffic() {
        QFETCH(AwgTunnelStatus, status);
        QTEST(status.isUsable(), "usable");
        QTEST(awgConnectionHealth(status), "health");
    }

    void statusConvertsTheServiceState_data() {
        QTest::addColumn<ServiceState>("service");
        QTest::addColumn<AwgTunnelStatus>("status");
        QTest::newRow("running") << ServiceState::running << statusOf("up", 64);
        QTest::newRow("stopped") << ServiceState::stopped << statusOf("down", 0);
        QTest::newRow("absent") << ServiceState::absent << statusOf("down", 0);
    }
    void statusConvertsTheServiceState() {
        QFETCH(ServiceState, service);
        const FakeWindowsTools tools;
        tools.setService(service);
        // The second tab-separated field is the received count, 64 here. The stopped and absent
        // rows still expect 0, so this output counts only while the service runs.
        tools.setTransferOutput(u"k\t64\t1\n"_s);
        const AwgTunnelService tunnel(tools.environment());
        QTEST(waitForTask(tunnel.status()), "status");
    }

    void connectThenDisconnect() {
        const FakeWindowsTools tools;
        tools.setTransferOutput(u"k\t64\t1\n"_s);
        const AwgTunnelService tunnel(tools.environment());
        QVERIFY(tunnel.prepare());
        QCOMPARE(waitForTask(tunnel.connect(config)), statusOf("up", 64));
        QCOMPARE(tools.service(), ServiceState::running);
        QCOMPARE(waitForTask(tunnel.disconnect()), statusOf("down", 0));
        // Disconnecting removes the service instead of merely stopping it, hence absent and not
        // stopped.
        QCOMPARE(tools.service(), ServiceState::absent);
    }

    void driverFailuresPassThrough() {
        const FakeWindowsTools tools;
        tools.removeEngineFolder();
        const AwgTunnelService tunnel(tools.environment());
        QVERIFY_THROWS_EXCEPTION(WindowsAwgTunnelException, waitForTask(tunnel.connect(config)));
        // Disconnecting needs the engine folder too, so it throws even though nothing was
        // connected.
        QVERIFY_THROWS_EXCEPTION(WindowsAwgTunnelException, waitForTask(tunnel.disconnect()));
    }
};

QTEST_GUILESS_MAIN(TestAwgTunnelService)
#include "tst_awg_tunnel_service.moc"
