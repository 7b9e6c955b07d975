/*
 * Runs the shell's forecast loading against a local HTTPS server that composes its answers with
 * buildEditorialForecast, so expected values come from the same function. Each test builds a shell
 * over its own temporary data directory, starts loadForecast, waits for the coroutine and reads
 * the result from the shell's fields. Delays per sign let a test decide which of two overlapping
 * loads finishes first. The remaining cases cover a shell without a service and a shell destroyed
 * in mid-request.
 */
#include "forecast/editorial_forecast.h"
#include "forecast/forecast_cache.h"
#include "net/requests_in_flight.h"
#include "platform/settings_store.h"
#include "shell/mirava_shell_state.h"
#include "support/forecast_shell.h"
#include "support/local_https_server.h"
#include "support/patience.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace mirava;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The shell's clock, the server's answers, the date in the request and the cache lookups all use
// this day, so the results do not depend on when the tests run.
const QDate today(2026, 3, 7);

// Answers the forecast of the sign named in the path, after that sign's delay.
class ForecastServer {
public:
    // The handler captures this, so the object must stay where it was built. It looks up delays on
    // each request, which lets a test fill the table after construction.
    ForecastServer() {
        server.setFallback([this](const ReceivedRequest& request) {
            // The last path segment is the sign: /api/mirava/horoscope/scorpio gives "scorpio".
            // The date is in the query, which path() leaves out.
            const QString sign = request.url.path().section(u'/', -1);
            const nlohmann::ordered_json answer = buildEditorialForecast(sign, today).toJson();
            return CannedResponse{
                200, QByteArray::fromStdString(answer.dump()), {}, delays.value(sign, 0ms)};
        });
    }

    LocalHttpsServer server;
    QHash<QString, std::chrono::milliseconds> delays;
};

// Tests declare the data directory, and the server where there is one, before the shell; reverse
// destruction then ends the shell first.
std::unique_ptr<MiravaShellState> makeShell(const ServiceConfig& service, const TempDataDir& data) {
    return makeForecastShell(service, data, QDateTime(today, QTime(8, 0)));
}

} // namespace

class TestShellForecastLoader : public QObject {
    Q_OBJECT
private slots:
    // Requests sent without being awaited (usage events, pictures) are ended
    // here, while the application object exists, not left suspended at exit.
    void cleanupTestCase() {
        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(mirava::test::patienceMs)));
    }

    void fillsForecastAndStatus() {
        ForecastServer service;
        TempDataDir data;
        const auto shell = makeShell(service.server.serviceConfig(), data);
        shell->edit([](ShellFields& fields) { fields.sign = u"scorpio"_s; });
        // The card shows the fetch under way, then its result.
        QList<bool> loadingAtRedraw;
        // Connected after the edit above, so that the edit's own notification is not recorded.
        connect(shell.get(), &MiravaShellState::changed, this,
                [&] { loadingAtRedraw << shell->fields().forecastLoading; });

        waitForTask(shell->loadForecast());

        // Exactly two notifications: one when loading starts, and one that brings the result and
        // clears the flag together. Publishing these separately would add a third entry.
        QCOMPARE(loadingAtRedraw, (QList<bool>{true, false}));
        // QVERIFY leaves the test on failure, which keeps the next line from dereferencing an
        // empty forecast.
        QVERIFY(shell->fields().forecast);
        QVERIFY(*shell->fields().forecast == buildEditorialForecast(u"scorpio"_s, today));
        QCOMPARE(shell->fields().forecastStatus, u"Прогноз обновлён сегодня"_s);
        QCOMPARE(service.server.requests().first().target(),
                 u"/api/mirava/horoscope/scorpio?date=2026-03-07"_s);
    }

    void offlineShellGetsComposedForecast() {
        TempDataDir data;
        const auto shell = makeShell(ServiceConfig{}, data);
        waitForTask(shell->loadForecast());
        // No sign was chosen, so this also shows that the shell starts on libra. The tests that
        // delay libra's answer rely on that.
        QVERIFY(*shell->fields().forecast == buildEditorialForecast(u"libra"_s, today));
        QCOMPARE(shell->fields().forecastStatus,
                 u"Сегодняшняя подборка загрузилась не полностью. Нажмите, чтобы обновить."_s);
    }

    // A sign chosen while the previous sign's forecast is still on its way:
    // the older answer arrives last and is not shown, though it is stored.
    void resultOfAnOlderRunIsDiscarded() {
        ForecastServer service;
        service.delays.insert(u"libra"_s, 800ms);
        TempDataDir data;
        const auto shell = makeShell(service.server.serviceConfig(), data);

        // A QCoro task starts running at the call and goes on until it first suspends, so this run
        // has already taken libra when the sign changes below.
        QCoro::Task<> older = shell->loadForecast();
        shell->edit([](ShellFields& fields) { fields.sign = u"aries"_s; });
        QCoro::Task<> newer = shell->loadForecast();
        QVERIFY(shell->fields().forecastLoading);
        waitForTask(std::move(newer));
        QCOMPARE(shell->fields().forecast->sign, u"aries"_s);
        // The older run's answer will not be shown: nothing is loading.
        QVERIFY(!shell->fields().forecastLoading);
        // Waiting for the late answer makes the checks below meaningful: by then the older run has
        // had its chance to overwrite aries.
        waitForTask(std::move(older));
        QVERIFY(!shell->fields().forecastLoading);

        QCOMPARE(shell->fields().forecast->sign, u"aries"_s);
        QCOMPARE(shell->fields().forecastStatus, u"Прогноз обновлён сегодня"_s);
        const auto store = waitForTask(shell->settings());
        // The cache is looked up by day and sign, so the discarded result has an entry of its own
        // beside the one for aries.
        QVERIFY(readCache(*store, u"2026-03-07"_s, u"libra"_s));
        QVERIFY(readCache(*store, u"2026-03-07"_s, u"aries"_s));
    }

    void shellGoneWhileWaitingChangesNothing() {
        ForecastServer service;
        service.delays.insert(u"libra"_s, 300ms);
        TempDataDir data;
        auto shell = makeShell(service.server.serviceConfig(), data);
        QCoro::Task<> load = shell->loadForecast();
        // The load is still suspended on the delayed answer here. It must run to its end without
        // the shell, and the single request counted below shows that it sends nothing more.
        shell.reset();
        waitForTask(std::move(load));
        QCOMPARE(service.server.requests().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestShellForecastLoader)
#include "tst_shell_forecast_loader.moc"
