/*
 * Drives the VPN switch, the status refresh and the automatic recovery through a real shell state,
 * with fake Windows tools below it and a reference service answering its requests. ControlledShell
 * wires these together; toggleVpn, refreshVpn and recoverVpn then meet in the shell's fields,
 * where the busy and recovering flags, the count of unusable refreshes and the time of the last
 * recovery decide what may start. Tests set up the tools, the faults and the fields first, run an
 * operation, and then compare the fields, the state left in the tools and what the service logged.
 * The gate holds waits so that a test can step in halfway, and the fake clock sets the time
 * between recoveries.
 */
#include "async/detached.h"
#include "connection/awg_connection_health.h"
#include "connection/awg_tunnel_control.h"
#include "connection/vpn_control.h"
#include "net/requests_in_flight.h"
#include "platform/settings_store.h"
#include "shell/mirava_shell_state.h"
#include "shell/shell_settings_keys.h"
#include "support/connection_log.h"
#include "support/fake_clock.h"
#include "support/fake_windows_tools.h"
#include "support/patience.h"
#include "support/pause_gate.h"
#include "support/reference_service_process.h"
#include "support/scripted_prompts.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using namespace mirava;
using namespace mirava::test;
using namespace std::chrono_literals;

using ServiceState = FakeWindowsTools::ServiceState;
using Role = FakeWindowsTools::Role;
using Behaviour = FakeWindowsTools::Behaviour;

namespace {

// Phones of the reference service's clients.
const QString choiceClient = u"+79990000010"_s;      // 3, 8 for Windows; 10 router, recommended
const QString laptopRecommended = u"+79990000011"_s; // the same with 3 recommended
const QString noneForWindows = u"+79990000012"_s;    // 21 ios, preferred; 22 android
const QString unknownPhone = u"+79995550000"_s;

// The second field is the received count: with 0 a running tunnel is up but unusable, with 4096 it
// is usable.
const QString noTraffic = u"peerkey\t0\t0\n"_s;
const QString someTraffic = u"peerkey\t4096\t512\n"_s;

// The address the reference service gives configuration `id`.
QString addressLineOf(qint64 id) {
    // The last part of the address is the id plus 2, so 3 ends in 5, 8 in 10 and 21 in 23. Finding
    // it in the installed text tells which configuration the tunnel was given.
    return u"Address = 10.8.0.%1/32"_s.arg(id + 2);
}

// A shell against the reference service driving the fake Windows tools.
struct ControlledShell {
    ControlledShell(const ReferenceServiceProcess& service, const QString& phone) {
        ShellDependencies deps;
        deps.clock = clock;
        deps.openSettings = [path = data.settingsFilePath()] { return SettingsStore::open(path); };
        deps.service = service.serviceConfig();
        deps.pause = gate->pause();
        deps.tunnel = std::make_shared<AwgTunnelControl>(tools.environment());
        shell = std::make_unique<MiravaShellState>(std::move(deps));
        shell->edit([&](ShellFields& fields) {
            fields.loading = false;
            fields.userName = u"Вера"_s;
            fields.phone = phone;
            fields.birthday = u"1990-03-07"_s;
            fields.installId = u"inst-42"_s;
        });
    }

    QPointer<MiravaShellState> pointer() const { return shell.get(); }
    const ShellFields& fields() const { return shell->fields(); }

    // The tunnel found running, with or without traffic.
    void tunnelRuns(const QString& transfer) const {
        // Changes the fake tools only; the shell's fields learn of it at the next refresh().
        tools.setService(ServiceState::running);
        tools.setTransferOutput(transfer);
    }

    void refresh() const { waitForTask(refreshVpn(pointer())); }

    void waitUntilNoRecoveryRuns() const {
        QTRY_VERIFY_WITH_TIMEOUT(!fields().recovering, patienceMs);
    }

    // The shell is declared last and therefore destroyed first, while the tools, the clock, the
    // gate and the data folder are still there.
    TempDataDir data;
    FakeWindowsTools tools;
    std::shared_ptr<FakeClock> clock =
        std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 7), QTime(9, 0)));
    std::shared_ptr<PauseGate> gate = std::make_shared<PauseGate>();
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    std::unique_ptr<MiravaShellState> shell;
};

// The usage events the service has logged.
QList<nlohmann::json> loggedEvents(const ReferenceServiceProcess& service) {
    QList<nlohmann::json> events;
    QFile log(service.dataDir() + u"/events.jsonl"_s);
    // A log that cannot be opened reads as no events, so callers can poll this function before the
    // first event has been written.
    if (!log.open(QIODevice::ReadOnly))
        return events;
    while (!log.atEnd()) {
        const QByteArray line = log.readLine().trimmed();
        if (!line.isEmpty())
            events.append(nlohmann::json::parse(line.toStdString())["body"]);
    }
    return events;
}

std::optional<qint64> storedDeviceId(const TempDataDir& data) {
    // Reads the settings store and not the shell's fields, so a test that compares both shows that
    // the id was saved as well as set.
    return data.openSettings()->integer(shell_keys::vpnDeviceId);
}

// A tunnel whose status queries can be held, to see what the shell's timer
// does while one waits.
class HeldStatusTunnel final : public TunnelControl {
public:
    std::shared_ptr<PauseGate> gate = std::make_shared<PauseGate>();
    int statusQueriesStarted = 0;

    QCoro::Task<bool> prepare() override { co_return true; }
    QCoro::Task<AwgTunnelStatus> connect(QString) override { co_return AwgTunnelStatus{}; }
    QCoro::Task<AwgTunnelStatus> disconnect() override { co_return AwgTunnelStatus{}; }
    QCoro::Task<AwgTunnelStatus> status() override {
        // Counted before the wait, so a query that is being held is already included.
        ++statusQueriesStarted;
        const auto pause = gate->pause();
        // Asks for no time at all; it is the held gate that makes a query stay here.
        co_await pause(0ms);
        co_return AwgTunnelStatus{};
    }
};

} // namespace

class TestVpnControl : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { QVERIFY(endRequestsInFlight(std::chrono::milliseconds(patienceMs))); }

    // Switching on connects with the highest id among the configurations
    // for Windows, whichever is preferred; without any, with the preferred one.
    void switchingOnConnectsWithTheChosenConfiguration_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<qint64>("connectedId");
        QTest::addColumn<QString>("serverCode");
        QTest::newRow("router recommended") << choiceClient << qint64(8) << u"nl-ams-1"_s;
        // Here 3 is recommended and 8 is still taken, because a switch by the user goes by the
        // highest id. A recovery for the same client takes 3.
        QTest::newRow("laptop recommended") << laptopRecommended << qint64(8) << u"nl-ams-1"_s;
        QTest::newRow("none for Windows") << noneForWindows << qint64(21) << u"fi-hel-1"_s;
    }
    void switchingOnConnectsWithTheChosenConfiguration() {
        QFETCH(QString, phone);
        QFETCH(qint64, connectedId);
        QFETCH(QString, serverCode);
        const ReferenceServiceProcess service;
        ControlledShell shell(service, phone);
        shell.tools.setTransferOutput(someTraffic);

        waitForTask(toggleVpn(shell.pointer(), shell.prompts));

        QCOMPARE(shell.tools.service(), ServiceState::running);
        QVERIFY(shell.tools.installedConfig().contains(addressLineOf(connectedId)));
        QCOMPARE(shell.fields().tunnelStatus.state, u"up"_s);
        QCOMPARE(awgConnectionHealth(shell.fields().tunnelStatus), AwgConnectionHealth::working);
        QVERIFY(!shell.fields().vpnBusy);
        QCOMPARE(shell.fields().vpnDeviceId, connectedId);
        QCOMPARE(storedDeviceId(shell.data), connectedId);
        // The event may reach the log after toggleVpn has returned, so the log is polled instead
        // of read once.
        QTRY_VERIFY_WITH_TIMEOUT(!loggedEvents(service).isEmpty(), patienceMs);
        const nlohmann::json event = loggedEvents(service).first();
        QCOMPARE(event["event"].get<std::string>(), "vpn_connected");
        QCOMPARE(QString::fromStdString(event["details"]["server_code"].get<std::string>()),
                 serverCode);
    }

    void switchingOffRemovesTheTunnel() {
        const ReferenceServiceProcess service;
        ControlledShell shell(service, choiceClient);
        shell.tunnelRuns(someTraffic);
        // Brings the shell's status to "up" first, so that the toggle below means switching off.
        shell.refresh();
        QCOMPARE(shell.fields().tunnelStatus.state, u"up"_s);

        waitForTask(toggleVpn(shell.pointer(), shell.prompts));

        QCOMPARE(shell.tools.service(), ServiceState::absent);
        QCOMPARE(awgConnectionHealth(shell.fields().tunnelStatus),
                 AwgConnectionHealth::disconnected);
        QVERIFY(!shell.fields().vpnBusy);
        // Switching off needs no lookup and no download, so it works without the service.
        QVERIFY(connectionRequests(service.dataDir()).isEmpty());
    }

    void withoutPhoneTheProfileEditorAsksForIt() {
        const ReferenceServiceProcess service;
        ControlledShell shell(service, u"   "_s);
        waitForTask(toggleVpn(shell.pointer(), shell.prompts));
        // A phone of blanks counts as missing: the editor opens with the phone required, and the
        // switch ends there without a request or a tunnel.
        QCOMPARE(shell.prompts->requirePhoneShown, QList<bool>{true});
        QVERIFY(!shell.fields().vpnBusy);
        QVERIFY(connectionRequests(service.dataDir()).isEmpty());
        QCOMPARE(shell.tools.service(), ServiceState::absent);
    }

    // Whatever failed, the user sees one lasting message whose action
    // switches again.
    void failedSwitchShowsOneMessageWithRetry_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("tunnelUp");
        QTest::addColumn<int>("broken"); // 0 nothing, 1 engine folder, 2 install, 3 uninstall
        QTest::newRow("no access") << unknownPhone << QString() << false << 0;
        QTest::newRow("download fails") << choiceClient << u"config=status:500"_s << false << 0;
        QTest::newRow("engine missing") << choiceClient << QString() << false << 1;
        QTest::newRow("install refused") << choiceClient << QString() << false << 2;
        QTest::newRow("switching off fails") << choiceClient << QString() << true << 3;
    }
    void failedSwitchShowsOneMessageWithRetry() {
        QFETCH(QString, phone);
        QFETCH(QString, fault);
        QFETCH(bool, tunnelUp);
        QFETCH(int, broken);
        const ReferenceServiceProcess service;
        if (!fault.isEmpty())
            service.setFaults({fault});
        ControlledShell shell(service, phone);
        if (tunnelUp) {
            shell.tunnelRuns(someTraffic);
            shell.refresh();
        }
        // The tools are broken only after the refresh above, so the row that starts with a running
        // tunnel has its state read while they still work.
        if (broken == 1)
            shell.tools.removeEngineFolder();
        if (broken == 2)
            shell.tools.setBehaviour(Role::install, Behaviour::fail);
        if (broken == 3)
            shell.tools.setBehaviour(Role::uninstall, Behaviour::fail);
        QStringList shown;
        std::function<void()> retry;
        // Records every notice as a pair of text and action label, and keeps its callback so that
        // the test can run it as the user's click would.
        QObject::connect(
            shell.shell.get(), &MiravaShellState::actionNoticeRequested, shell.shell.get(),
            [&](const QString& text, const QString& action, const std::function<void()>& run) {
                shown << text << action;
                retry = run;
            });

        waitForTask(toggleVpn(shell.pointer(), shell.prompts));

        // Comparing the whole list also shows that there was just one notice, since a second would
        // make four entries.
        QCOMPARE(shown,
                 (QStringList{u"Не удалось подготовить подключение. Повторите через минуту."_s,
                              u"Повторить"_s}));
        QVERIFY(!shell.fields().vpnBusy);
        // The status tells the truth after a failure: a tunnel that could not be removed is still
        // "up", and one that was never started is "down".
        QCOMPARE(shell.fields().tunnelStatus.state, tunnelUp ? u"up"_s : u"down"_s);

        // The action switches again, and fails the same way.
        shown.clear();
        retry();
        // The retry marks the shell busy before it returns. Without that, the wait below would be
        // over at once and the test would look for the message too early.
        QVERIFY(shell.fields().vpnBusy);
        QTRY_VERIFY_WITH_TIMEOUT(!shell.fields().vpnBusy, patienceMs);
        QCOMPARE(shown.value(0), u"Не удалось подготовить подключение. Повторите через минуту."_s);
    }

    // Each letter one refresh: u up without traffic, w up with traffic,
    // d down. The third unusable refresh in a row starts a recovery.
    void unusableRefreshesInARowStartARecovery_data() {
        QTest::addColumn<QString>("refreshes");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("recovers");
        QTest::newRow("three unusable") << u"uuu"_s << false << true;
        QTest::newRow("two unusable") << u"uu"_s << false << false;
        QTest::newRow("usable in between") << u"uuwuu"_s << false << false;
        // The count runs 1, 2, back to 0 at the usable refresh, then 1, 2, 3, and the last one
        // starts the recovery.
        QTest::newRow("usable in between, then three") << u"uuwuuu"_s << false << true;
        // A tunnel that is down breaks the row just as a usable one does: 1, 2, 0, 1, 2 never gets
        // to three.
        QTest::newRow("down in between") << u"uuduu"_s << false << false;
        // Refreshes during a switch are not counted at all, so even five leave the count at 0.
        QTest::newRow("while switching") << u"uuuuu"_s << true << false;
    }
    void unusableRefreshesInARowStartARecovery() {
        QFETCH(QString, refreshes);
        QFETCH(bool, busy);
        QFETCH(bool, recovers);
        const ReferenceServiceProcess service;
        ControlledShell shell(service, laptopRecommended);
        shell.shell->edit([busy](ShellFields& fields) {
            // A recovery needs a configuration that was connected before; without this id no row
            // would recover.
            fields.vpnDeviceId = 8;
            fields.vpnBusy = busy;
        });
        for (const QChar refresh : refreshes) {
            if (refresh == u'd')
                shell.tools.setService(ServiceState::stopped);
            else
                shell.tunnelRuns(refresh == u'w' ? someTraffic : noTraffic);
            shell.refresh();
        }
        // The time is set when a recovery starts, so it can be checked before the recovery has
        // ended.
        QCOMPARE(shell.fields().lastRecoveryAt.has_value(), recovers);
        if (busy)
            QCOMPARE(shell.fields().unusableCount, 0);
        shell.waitUntilNoRecoveryRuns();
        QCOMPARE(connectionRequests(service.dataDir(), u"refresh"_s).size(), recovers ? 1 : 0);
    }

    // A recovery reports the broken configuration and connects with the
    // preferred one, unlike a switch by the user.
    void recoveryConnectsWithThePreferredConfiguration() {
        const ReferenceServiceProcess service;
        ControlledShell shell(service, laptopRecommended);
        shell.shell->edit([](ShellFields& fields) { fields.vpnDeviceId = 8; });
        shell.tunnelRuns(noTraffic);
        // The third refresh starts the recovery but does not wait for it, which is why the shell
        // is still recovering on the next line.
        for (int refresh = 0; refresh < 3; ++refresh)
            shell.refresh();
        QVERIFY(shell.fields().recovering);
        shell.waitUntilNoRecoveryRuns();

        const QList<ConnectionRequest> reported =
            connectionRequests(service.dataDir(), u"refresh"_s);
        QCOMPARE(reported.size(), 1);
        const auto body = nlohmann::json::parse(reported[0].body.toStdString());
        QCOMPARE(body["device_id"].get<int>(), 8);
        QCOMPARE(body["reason"].get<std::string>(), "no_handshake");
        QVERIFY(shell.tools.installedConfig().contains(addressLineOf(3)));
        // The new id replaces 8 in the fields and in the settings, so a later recovery would
        // report 3 as the broken one.
        QCOMPARE(shell.fields().vpnDeviceId, 3);
        QCOMPARE(storedDeviceId(shell.data), 3);
        QCOMPARE(shell.fields().unusableCount, 0);
        // No event follows a recovery.
        QVERIFY(loggedEvents(service).isEmpty());
    }

    // The user's switch, started while a recovery downloads its
    // configuration, is not overridden by the recovery.
    void recoveryYieldsToASwitchByTheUser() {
        const ReferenceServiceProcess service;
        // The failing download sends the recovery into a wait between two attempts, and the held
        // gate keeps it there until the user's switch has begun.
        service.setFaults({u"config=status:500"_s});
        ControlledShell shell(service, laptopRecommended);
        shell.shell->edit([](ShellFields& fields) { fields.vpnDeviceId = 8; });
        shell.gate->hold();
        runDetached(recoverVpn(shell.pointer()));
        QTRY_VERIFY_WITH_TIMEOUT(shell.gate->anyHeld(), patienceMs);

        // Only the flag is set and no switch really runs, so any installed configuration could
        // come only from the recovery.
        shell.shell->edit([](ShellFields& fields) { fields.vpnBusy = true; });
        // With the fault lifted the download can succeed, which leaves the busy flag as the thing
        // that stops the recovery from connecting.
        service.setFaults({});
        shell.gate->release();
        shell.waitUntilNoRecoveryRuns();
        QVERIFY(shell.tools.installedConfig().isEmpty());
        QCOMPARE(shell.fields().vpnDeviceId, 8);
    }

    void recoveryRunsOnlyWithItsGuards_data() {
        // Each row breaks one guard and satisfies the others: no earlier configuration, a blank
        // phone, or a recovery already marked as running.
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("deviceKnown");
        QTest::addColumn<bool>("alreadyRecovering");
        QTest::newRow("never connected") << laptopRecommended << false << false;
        QTest::newRow("no phone") << u" "_s << true << false;
        QTest::newRow("one already runs") << laptopRecommended << true << true;
    }
    void recoveryRunsOnlyWithItsGuards() {
        QFETCH(QString, phone);
        QFETCH(bool, deviceKnown);
        QFETCH(bool, alreadyRecovering);
        const ReferenceServiceProcess service;
        ControlledShell shell(service, phone);
        shell.shell->edit([&](ShellFields& fields) {
            if (deviceKnown)
                fields.vpnDeviceId = 8;
            fields.recovering = alreadyRecovering;
        });
        shell.tunnelRuns(noTraffic);
        // Four refreshes are one more than a recovery takes to start, so it is the guard that
        // prevents it and not too short a row.
        for (int refresh = 0; refresh < 4; ++refresh)
            shell.refresh();
        QVERIFY(!shell.fields().lastRecoveryAt);
        // In the last row the flag was set by hand and has to stay: a call that is turned away
        // must not clear the mark of the recovery it found.
        QCOMPARE(shell.fields().recovering, alreadyRecovering);
        QVERIFY(connectionRequests(service.dataDir()).isEmpty());
    }

    // Recoveries are a minute apart, even after one that failed.
    void recoveriesAreSpacedAMinuteApart_data() {
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<bool>("secondRuns");
        QTest::newRow("at once") << 0 << false;
        QTest::newRow("59 s later") << 59 << false;
        // The limit belongs to the allowed side: 59 s is too early, exactly 60 s is enough.
        QTest::newRow("60 s later") << 60 << true;
    }
    void recoveriesAreSpacedAMinuteApart() {
        QFETCH(int, secondsLater);
        QFETCH(bool, secondRuns);
        const ReferenceServiceProcess service;
        ControlledShell shell(service, unknownPhone);
        shell.shell->edit([](ShellFields& fields) { fields.vpnDeviceId = 8; });
        waitForTask(recoverVpn(shell.pointer()));
        QVERIFY(!shell.fields().recovering);
        // The unknown phone uses up all three lookup attempts, so this recovery has failed, and it
        // still counts for the spacing.
        QCOMPARE(connectionRequests(service.dataDir(), u"client"_s).size(), 3);

        shell.clock->advance(std::chrono::seconds(secondsLater));
        waitForTask(recoverVpn(shell.pointer()));
        // Each recovery that runs sends one report, so the number of reports tells whether the
        // second call got past the spacing.
        QCOMPARE(connectionRequests(service.dataDir(), u"refresh"_s).size(), secondRuns ? 2 : 1);
        // A call that is turned away leaves the time alone: at 59 s it is still the clock minus 59
        // s. Otherwise repeated calls would keep pushing the next recovery further off.
        QCOMPARE(*shell.fields().lastRecoveryAt,
                 secondRuns ? shell.clock->now() : shell.clock->now().addSecs(-secondsLater));
    }

    // While one refresh waits for the tunnel, the timer starts no other.
    void aTickNeverStartsWhileARefreshRuns() {
        TempDataDir data;
        auto tunnel = std::make_shared<HeldStatusTunnel>();
        ShellDependencies deps;
        deps.openSettings = [path = data.settingsFilePath()] { return SettingsStore::open(path); };
        deps.tunnel = tunnel;
        // The short interval brings many ticks within the test's patience.
        deps.refreshInterval = 5ms;
        deps.collaborators.refreshVpn = [](QPointer<MiravaShellState> shell) {
            return refreshVpn(shell);
        };
        MiravaShellState shell(std::move(deps));
        waitForTask(shell.load());
        // This one query belongs to load(), which is why the gate is held only afterwards: held
        // earlier, it would keep load() from finishing.
        QCOMPARE(tunnel->statusQueriesStarted, 1);

        tunnel->gate->hold();
        QSignalSpy ticks(shell.refreshTimer(), &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(tunnel->gate->anyHeld(), patienceMs);
        const int started = tunnel->statusQueriesStarted;
        // Waiting for at least five timeouts shows that the timer kept running, so an unchanged
        // count means that its ticks were passed over.
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 5, patienceMs);
        QCOMPARE(tunnel->statusQueriesStarted, started);

        tunnel->gate->release();
        // Once the held query ends, a later tick may ask again; a refresh that never gave up its
        // claim would stop the updates for good.
        QTRY_VERIFY_WITH_TIMEOUT(tunnel->statusQueriesStarted > started, patienceMs);
    }
};

QTEST_GUILESS_MAIN(TestVpnControl)
#include "tst_vpn_control.moc"
