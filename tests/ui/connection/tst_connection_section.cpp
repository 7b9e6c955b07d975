/*
 * Runs the whole shell window with a settings file, a reference service process and fake Windows
 * tools, and switches the tunnel from the connection card. Each test prepares the settings and the
 * fakes first, then starts the shell, waits until loading ends, selects the section and waits for
 * the card. After a press it polls the card, because the switch runs asynchronously, and then asks
 * the fake tools what became of the service. The fixtures are declared before the shell and so
 * outlive it.
 */
#include "connection/awg_tunnel_control.h"
#include "kit/editorial.h"
#include "kit/snackbar.h"
#include "net/requests_in_flight.h"
#include "platform/process_runner.h"
#include "platform/settings_store.h"
#include "screens/app/mirava_app.h"
#include "screens/connection/connection_page.h"
#include "screens/connection/shield_button.h"
#include "screens/connection/vpn_card.h"
#include "screens/shell/mirava_shell.h"
#include "shell/application_collaborators.h"
#include "shell/mirava_shell_state.h"
#include "support/fake_windows_tools.h"
#include "support/patience.h"
#include "support/reference_service_process.h"
#include "support/temp_data_dir.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;
using namespace mirava::test;

using ServiceState = FakeWindowsTools::ServiceState;

namespace {

// The phone is spliced into the JSON as it is, without escaping, so it must not hold quotes or
// backslashes. The only enabled module is "connection", the section the tests select.
QByteArray settingsWithPhone(const char* phone) {
    return QByteArray(R"({"mirava_name": "Вера", "mirava_phone": ")") + phone +
           R"(", "mirava_birthday": "1990-03-07", "mirava_installation_id": "inst-42",
              "mirava_enabled_modules": ["connection"], "mirava_modules_schema": 7})";
}

} // namespace

// The "Связь" section in the window, against the reference service and the
// fake Windows tools.
class TestConnectionSection : public QObject {
    Q_OBJECT

    std::unique_ptr<MiravaShell> startShell(const TempDataDir& data,
                                            const ReferenceServiceProcess& service,
                                            const FakeWindowsTools& tools) {
        ShellDependencies deps;
        // The path is copied into the lambda, so the opener does not depend on the reference to
        // data.
        deps.openSettings = [path = data.settingsFilePath()] { return SettingsStore::open(path); };
        deps.service = service.serviceConfig();
        // Reads the service and clock fields of deps, so the service configuration has to be set
        // before this line.
        deps.collaborators = applicationCollaborators(deps.service, deps.clock);
        deps.tunnel = std::make_shared<AwgTunnelControl>(tools.environment());
        // deps is moved from here; a field set after this line would not reach the shell.
        auto shell = std::make_unique<MiravaShell>(new MiravaShellState(std::move(deps)));
        shell->resize(480, 900);
        shell->show();
        // QVERIFY cannot be used in a function that returns a value, because it leaves with a bare
        // return; qFatal ends the run instead.
        if (!QTest::qWaitForWindowExposed(shell.get()))
            qFatal("shell window not exposed");
        return shell;
    }

    // Gives null as long as the section has no page or the page has no card, which lets callers
    // poll it.
    static VpnCard* cardOf(const MiravaShell& shell) {
        auto* page = shell.sectionPage(u"connection"_s);
        return page ? page->findChild<VpnCard*>() : nullptr;
    }

private slots:
    // A status refresh may still be running a tool when a test ends; it is
    // let end before the next test and before the application object goes.
    void cleanup() { QTRY_COMPARE_WITH_TIMEOUT(ProcessRunner::runsUnderWay(), 0, patienceMs); }

    void cleanupTestCase() { QVERIFY(endRequestsInFlight(std::chrono::milliseconds(patienceMs))); }

    void initTestCase() {
        MiravaApp::prepare(*static_cast<QApplication*>(QCoreApplication::instance()));
    }

    // A tunnel left running by the previous session is seen at start;
    // pressing the button removes it and the card offers to connect.
    void switchingOffShowsConnect() {
        TempDataDir data;
        data.writeSettingsFile(settingsWithPhone("+79990000010"));
        const ReferenceServiceProcess service;
        const FakeWindowsTools tools;
        // The fakes are set before the shell starts, so its first look at the tunnel already finds
        // a running service with traffic.
        tools.setService(ServiceState::running);
        tools.setTransferOutput(u"peerkey\t4096\t512\n"_s);
        const auto shell = startShell(data, service, tools);
        QTRY_VERIFY_WITH_TIMEOUT(!shell->state().fields().loading, patienceMs);
        shell->state().selectSection(u"connection"_s);
        VpnCard* card = nullptr;
        // The card is looked up again at each poll and assigned inside the condition, so once the
        // wait succeeds the pointer is set and the card is visible.
        QTRY_VERIFY_WITH_TIMEOUT((card = cardOf(*shell)) && card->isVisible(), patienceMs);
        // Compared without waiting: the state of the tunnel must already be known when the card
        // appears.
        QCOMPARE(card->headline()->plainText(), u"Всё работает"_s);

        QTest::mouseClick(card->button(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(card->headline()->plainText(), u"Подключить"_s, patienceMs);
        // The service has to be removed, not merely stopped.
        QCOMPARE(tools.service(), ServiceState::absent);
        QVERIFY(card->button()->isEnabled());
    }

    // A switch that fails leaves a lasting message whose "Повторить" tries
    // again.
    void failedSwitchOffersRetry() {
        TempDataDir data;
        data.writeSettingsFile(settingsWithPhone("+79990000010"));
        const ReferenceServiceProcess service;
        const FakeWindowsTools tools;
        // Without the engine folder the switch cannot prepare a connection, which forces the
        // failure.
        tools.removeEngineFolder();
        const auto shell = startShell(data, service, tools);
        QTRY_VERIFY_WITH_TIMEOUT(!shell->state().fields().loading, patienceMs);
        shell->state().selectSection(u"connection"_s);
        VpnCard* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = cardOf(*shell)) && card->isVisible(), patienceMs);

        QTest::mouseClick(card->button(), Qt::LeftButton);
        Snackbar* message = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((message = Snackbar::current(shell.get())), patienceMs);
        QCOMPARE(message->text(), u"Не удалось подготовить подключение. Повторите через минуту."_s);
        QVERIFY(message->actionButton());
        QCOMPARE(message->actionButton()->text(), u"Повторить"_s);
        // The message may appear before the switch has fully ended, so the button is given time to
        // become enabled again.
        QTRY_VERIFY_WITH_TIMEOUT(card->button()->isEnabled(), patienceMs);
        QCOMPARE(card->headline()->plainText(), u"Подключить"_s);

        // The cause of the failure is taken away before the retry: both programs are back, and the
        // transfer output reports traffic so that the card can reach its working headline.
        tools.addEngineProgram(u"x64/amneziawg.exe"_s);
        tools.addEngineProgram(u"x64/awg.exe"_s);
        tools.setTransferOutput(u"peerkey\t4096\t512\n"_s);
        QTest::mouseClick(message->actionButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(card->headline()->plainText(), u"Всё работает"_s, patienceMs);
        QCOMPARE(tools.service(), ServiceState::running);
    }
};

QTEST_MAIN(TestConnectionSection)
#include "tst_connection_section.moc"
