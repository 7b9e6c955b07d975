#include "async/detached.h"
#include "forecast/daily_content_service.h"
#include "forecast/editorial_forecast.h"
#include "forecast/lunar_calendar.h"
#include "net/requests_in_flight.h"
#include "platform/settings_store.h"
#include "shell/application_collaborators.h"
#include "shell/mirava_shell_state.h"
#include "support/fake_clock.h"
#include "support/patience.h"
#include "support/reference_service_process.h"
#include "support/wait_for_task.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

using namespace mirava;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QDate today(2026, 3, 7);

// The shell as the application builds it, with the data folder `dataDir`;
// `limits` bound its requests to the service.
std::unique_ptr<MiravaShellState> makeShell(const ServiceConfig& service, const QString& dataDir,
                                            RequestLimits limits = NetvaneApi::defaultLimits) {
    ShellDependencies dependencies;
    dependencies.clock = std::make_shared<FakeClock>(QDateTime(today, QTime(9, 0)));
    const QString settingsPath = dataDir + u"/settings.json"_s;
    dependencies.openSettings = [settingsPath] { return SettingsStore::open(settingsPath); };
    dependencies.service = service;
    dependencies.limits = limits;
    // These tests check what the service's answers, or their request limits,
    // leave on the first screen; start-up's own bound on waiting for the
    // service is tested on its own, and a loaded machine must not reach it.
    dependencies.serviceWaitAtStart = std::chrono::milliseconds(mirava::test::patienceMs);
    dependencies.collaborators = applicationCollaborators(service, dependencies.clock);
    return std::make_unique<MiravaShellState>(std::move(dependencies));
}

// The shell after its start-up sequence has finished.
std::unique_ptr<MiravaShellState> startShell(const ServiceConfig& service, const QString& dataDir) {
    auto shell = makeShell(service, dataDir);
    waitForTask(shell->load());
    return shell;
}

} // namespace

class TestForecastEndToEnd : public QObject {
    Q_OBJECT
private slots:
    // Requests sent without being awaited (usage events, pictures) are ended
    // here, while the application object exists, not left suspended at exit.
    void cleanupTestCase() {
        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(mirava::test::patienceMs)));
    }

    // The first start stores the service's forecast; with the service gone,
    // the next start shows that copy.
    void serviceForecastThenStoredCopy() {
        QTemporaryDir data;
        std::optional<ReferenceServiceProcess> service(std::in_place);
        const ServiceConfig config = service->serviceConfig();

        auto first = startShell(config, data.path());
        QVERIFY(!first->fields().loading);
        QCOMPARE(first->fields().forecastStatus, u"Прогноз обновлён сегодня"_s);
        const NetvaneDailyHoroscope fetched = first->fields().forecast.value();
        QCOMPARE(fetched.date, u"2026-03-07"_s);
        QCOMPARE(fetched.sign, u"libra"_s);
        QCOMPARE(fetched.lunarPhase, lunarPhaseFor(today));
        QVERIFY(!(fetched == buildEditorialForecast(u"libra"_s, today)));
        first.reset();

        service.reset();
        const auto second = startShell(config, data.path());
        QCOMPARE(second->fields().forecastStatus, u"Показываем сохранённую подборку за сегодня"_s);
        QVERIFY(second->fields().forecast == fetched);
    }

    void freshDataFolderWithServiceStoppedComposes() {
        QTemporaryDir data;
        ServiceConfig config;
        {
            const ReferenceServiceProcess service;
            config = service.serviceConfig();
        }
        const auto shell = startShell(config, data.path());
        QVERIFY(!shell->fields().loading);
        QCOMPARE(shell->fields().forecastStatus,
                 u"Сегодняшняя подборка загрузилась не полностью. Нажмите, чтобы обновить."_s);
        QVERIFY(shell->fields().forecast == buildEditorialForecast(u"libra"_s, today));
    }

    // A service that accepts the request and never answers: with short
    // limits the day's stored copy, or else the composed forecast, comes
    // in its place.
    void hangingServiceFallsBack() {
        const ReferenceServiceProcess service;
        QTemporaryDir data;
        const auto store = waitForTask(SettingsStore::open(data.filePath(u"settings.json"_s)));
        const QDateTime now(today, QTime(9, 0));
        const auto clock = std::make_shared<FakeClock>(now);
        const DailyContentService reachable(NetvaneApi(service.serviceConfig()), clock);
        const DailyContentEnvelope fetched = waitForTask(reachable.resolve(now, store, u"leo"_s));
        QCOMPARE(fetched.status, u"Прогноз обновлён сегодня"_s);

        service.setFaults({u"forecast=hang"_s});
        const DailyContentService hanging(NetvaneApi(service.serviceConfig(), {2s, 300ms}), clock);
        const DailyContentEnvelope cached = waitForTask(hanging.resolve(now, store, u"leo"_s));
        QCOMPARE(cached.status, u"Показываем сохранённую подборку за сегодня"_s);
        QVERIFY(cached.forecast == fetched.forecast);
        const DailyContentEnvelope composed = waitForTask(hanging.resolve(now, store, u"virgo"_s));
        QCOMPARE(composed.status,
                 u"Сегодняшняя подборка загрузилась не полностью. Нажмите, чтобы обновить."_s);
    }

    void startWhileServiceHangs_data() {
        QTest::addColumn<bool>("storedEarlier");
        QTest::addColumn<QString>("status");
        QTest::newRow("fresh data folder composes")
            << false
            << u"Сегодняшняя подборка загрузилась не полностью. Нажмите, чтобы обновить."_s;
        QTest::newRow("day's copy stored earlier")
            << true << u"Показываем сохранённую подборку за сегодня"_s;
    }

    // The shell built with short limits: while the service accepts the
    // forecast request and never answers, start-up still ends on the first
    // screen with the stored or composed forecast.
    void startWhileServiceHangs() {
        QFETCH(bool, storedEarlier);
        QFETCH(QString, status);
        const ReferenceServiceProcess service;
        QTemporaryDir data;
        std::optional<NetvaneDailyHoroscope> stored;
        if (storedEarlier) {
            stored = startShell(service.serviceConfig(), data.path())->fields().forecast;
            QVERIFY(stored.has_value());
        }

        service.setFaults({u"forecast=hang"_s});
        const auto shell = makeShell(service.serviceConfig(), data.path(), {2s, 300ms});
        runDetached(shell->load());
        // Well inside the default response limit, which would keep it loading.
        QTRY_VERIFY_WITH_TIMEOUT(!shell->fields().loading, mirava::test::patienceMs);
        QCOMPARE(shell->fields().forecastStatus, status);
        const NetvaneDailyHoroscope expected =
            stored ? *stored : buildEditorialForecast(u"libra"_s, today);
        QVERIFY(shell->fields().forecast == expected);
    }
};

QTEST_MAIN(TestForecastEndToEnd)
#include "tst_forecast_end_to_end.moc"
