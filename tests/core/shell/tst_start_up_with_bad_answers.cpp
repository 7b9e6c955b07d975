#include "forecast/daily_content_envelope.h"
#include "forecast/editorial_forecast.h"
#include "forecast/shell_forecast_loader.h"
#include "look/daily_look_service.h"
#include "net/requests_in_flight.h"
#include "platform/settings_store.h"
#include "shell/mirava_shell_state.h"
#include "support/fake_clock.h"
#include "support/local_https_server.h"
#include "support/patience.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QTest>

using namespace mirava;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(mirava::CannedResponse)

namespace {

const QDate today(2026, 3, 7);

// A shell wired like the application's, with the given limits for every
// request it makes.
std::unique_ptr<MiravaShellState> makeShell(const ServiceConfig& service, const TempDataDir& data,
                                            RequestLimits limits) {
    auto clock = std::make_shared<FakeClock>(QDateTime(today, QTime(8, 0)));
    ShellDependencies dependencies;
    dependencies.clock = clock;
    dependencies.openSettings = [path = data.settingsFilePath()] {
        return SettingsStore::open(path);
    };
    dependencies.service = service;
    dependencies.limits = limits;
    // What the request limits leave on the first screen is checked here;
    // start-up's own bound on waiting for the service is tested on its own,
    // and a loaded machine must not reach it first.
    dependencies.serviceWaitAtStart = std::chrono::milliseconds(mirava::test::patienceMs);
    dependencies.collaborators.loadForecast = makeForecastLoader(clock);
    dependencies.collaborators.resolveLook = [service,
                                              limits](QDateTime now, QString installationId,
                                                      std::shared_ptr<SettingsStore> store) {
        return DailyLookService(service, limits).resolve(now, installationId, store);
    };
    return std::make_unique<MiravaShellState>(std::move(dependencies));
}

} // namespace

// A service whose every answer starts and then never ends properly must not
// hold the first screen: start-up ends with the content made on the device.
class TestStartUpWithBadAnswers : public QObject {
    Q_OBJECT
private slots:
    // Requests sent without being awaited (usage events, pictures) are ended
    // here, while the application object exists, not left suspended at exit.
    void cleanupTestCase() {
        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(mirava::test::patienceMs)));
    }

    void startUpFallsBack_data() {
        QTest::addColumn<CannedResponse>("answer");
        // Long where only the size cap can end a request.
        QTest::addColumn<int>("bodyLimitMs");
        const QByteArray kilobyte(1024, ' ');
        QTest::newRow("bodies dripping")
            << CannedResponse{200, kilobyte, {}, 0ms, 200ms, 1, true} << 500;
        QTest::newRow("endless bodies")
            << CannedResponse{200, kilobyte.repeated(64), {}, 0ms, 1ms, 64 * 1024, true} << 600'000;
    }
    void startUpFallsBack() {
        QFETCH(CannedResponse, answer);
        QFETCH(int, bodyLimitMs);
        LocalHttpsServer server;
        server.setFallback([answer](const ReceivedRequest&) { return answer; });
        TempDataDir data;
        const RequestLimits limits{5s, 5s, std::chrono::milliseconds(bodyLimitMs),
                                   smallAnswerMaxBytes};
        const auto shell = makeShell(server.serviceConfig(), data, limits);

        waitForTask(shell->load());

        const ShellFields& fields = shell->fields();
        QVERIFY(!fields.loading);
        QVERIFY(fields.forecast);
        QVERIFY(*fields.forecast == buildEditorialForecast(fields.sign, today));
        QCOMPARE(fields.forecastStatus, QString::fromUtf16(forecast_status::composed));
        QVERIFY(fields.look);
        QVERIFY(fields.look->assetPath);
        QStringList asked;
        for (const ReceivedRequest& request : server.requests()) {
            asked.append(request.url.path());
        }
        QVERIFY2(asked.contains(QStringLiteral("/mirava/content/daily-looks.json")),
                 qPrintable(asked.join(u' ')));
        QVERIFY2(asked.contains(QStringLiteral("/api/mirava/horoscope/") + fields.sign),
                 qPrintable(asked.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestStartUpWithBadAnswers)
#include "tst_start_up_with_bad_answers.moc"
