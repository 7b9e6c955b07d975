/*
 * Runs refreshForecast on a shell against a local server and checks what the user would see: the
 * refreshing flag, the status, the forecast and the notice. ForecastService sets how the server
 * behaves, makeShell builds a shell on the same day, and the tests then await the refresh, start a
 * second one during it, or destroy the shell. The delay of a good answer keeps the first request
 * open long enough for the last two cases.
 */
#include "forecast/daily_content_envelope.h"
#include "forecast/editorial_forecast.h"
#include "forecast/forecast_refresh.h"
#include "net/requests_in_flight.h"
#include "platform/settings_store.h"
#include "shell/mirava_shell_state.h"
#include "support/forecast_shell.h"
#include "support/local_https_server.h"
#include "support/patience.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace mirava;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Used both for the answers and for the shell's clock; the two have to name the same day for an
// answer to be current.
const QDate today(2026, 3, 7);

enum class Service { Answers, Fails, Absent };

// The forecast service as a refresh meets it: answering the day's forecast,
// failing with a server error, or not configured at all (offline).
struct ForecastService {
    explicit ForecastService(Service behaviour) : kind(behaviour) {
        // Captures the behaviour by value, so the handler does not depend on this object. For
        // Absent it is set as well but gets no request, because config() then gives an empty
        // configuration.
        server.setFallback([behaviour](const ReceivedRequest& request) {
            if (behaviour == Service::Fails)
                return CannedResponse{503, "{\"detail\":\"down\"}", {}, {}};
            // The sign is the last part of the path, so a path ending in /libra is answered for
            // libra.
            const QString sign = request.url.path().section(u'/', -1);
            const nlohmann::ordered_json answer = buildEditorialForecast(sign, today).toJson();
            return CannedResponse{200, QByteArray::fromStdString(answer.dump()), {}, 300ms};
        });
    }

    ServiceConfig config() const {
        return kind == Service::Absent ? ServiceConfig{} : server.serviceConfig();
    }

    Service kind;
    LocalHttpsServer server;
};

std::unique_ptr<MiravaShellState> makeShell(const ServiceConfig& service, const TempDataDir& data) {
    return makeForecastShell(service, data, QDateTime(today, QTime(8, 0)));
}

} // namespace

// The macro specialises a Qt template and so must stand outside the namespace; it lets the enum be
// a column type.
Q_DECLARE_METATYPE(Service)

class TestForecastRefresh : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() {
        // Runs once after the last test, since a refresh whose shell is gone may leave a request
        // open.
        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(mirava::test::patienceMs)));
    }

    void showsWorkAndSaysWhenItFails_data();
    void showsWorkAndSaysWhenItFails();
    void secondPressWhileRunningStartsNothing();
    void shellGoneWhileWaitingChangesNothing();
};

void TestForecastRefresh::showsWorkAndSaysWhenItFails_data() {
    QTest::addColumn<Service>("service");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("notice");
    QTest::newRow("fresh from the service: nothing said")
        << Service::Answers << QString::fromUtf16(forecast_status::fresh) << false;
    QTest::newRow("service error: composed, said briefly")
        << Service::Fails << QString::fromUtf16(forecast_status::composed) << true;
    QTest::newRow("offline: composed, said briefly")
        << Service::Absent << QString::fromUtf16(forecast_status::composed) << true;
}

void TestForecastRefresh::showsWorkAndSaysWhenItFails() {
    QFETCH(Service, service);
    QFETCH(QString, status);
    QFETCH(bool, notice);
    const ForecastService forecasts(service);
    TempDataDir data;
    const auto shell = makeShell(forecasts.config(), data);
    QList<bool> refreshingSeen;
    // Records the flag at each change, so a flag raised and lowered within the refresh is still
    // seen.
    connect(shell.get(), &MiravaShellState::changed, this,
            [&] { refreshingSeen.append(shell->fields().forecastRefreshing); });
    QSignalSpy notices(shell.get(), &MiravaShellState::noticeRequested);

    waitForTask(refreshForecast(shell.get()));

    // Must come first, because first() and last() need a list that is not empty.
    QVERIFY(!refreshingSeen.isEmpty());
    QVERIFY(refreshingSeen.first());
    QVERIFY(!refreshingSeen.last());
    QCOMPARE(shell->fields().forecastStatus, status);
    // A failed refresh still ends with a forecast, composed on the device.
    QVERIFY(shell->fields().forecast);
    QCOMPARE(notices.count(), notice ? 1 : 0);
    if (notice) {
        QCOMPARE(notices.first().at(0).toString(), QString::fromUtf16(forecastRefreshFailedNotice));
        QCOMPARE(notices.first().at(1).toBool(), false);
    }
}

void TestForecastRefresh::secondPressWhileRunningStartsNothing() {
    const ForecastService forecasts(Service::Answers);
    TempDataDir data;
    const auto shell = makeShell(forecasts.config(), data);
    // The task runs up to its first wait as soon as it is called, so the flag is already up on the
    // next line.
    QCoro::Task<> first = refreshForecast(shell.get());
    QVERIFY(shell->fields().forecastRefreshing);
    waitForTask(refreshForecast(shell.get()));
    // The second call has ended while the first still waits for its 300 ms answer; it must not
    // lower the flag it did not raise.
    QVERIFY(shell->fields().forecastRefreshing);
    waitForTask(std::move(first));
    QVERIFY(!shell->fields().forecastRefreshing);
    QCOMPARE(forecasts.server.requests().size(), 1);
}

void TestForecastRefresh::shellGoneWhileWaitingChangesNothing() {
    const ForecastService forecasts(Service::Answers);
    TempDataDir data;
    auto shell = makeShell(forecasts.config(), data);
    QCoro::Task<> refresh = refreshForecast(shell.get());
    // Destroys the shell while the answer is still on its way. The task has to notice this when it
    // resumes and finish without touching the shell.
    shell.reset();
    waitForTask(std::move(refresh));
}

QTEST_GUILESS_MAIN(TestForecastRefresh)
#include "tst_forecast_refresh.moc"
