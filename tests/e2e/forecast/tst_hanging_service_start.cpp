#include "forecast/daily_content_envelope.h"
#include "forecast/editorial_forecast.h"
#include "kit/editorial.h"
#include "look/bundled_reserve_looks.h"
#include "net/requests_in_flight.h"
#include "screens/app/mirava_app.h"
#include "screens/today/forecast_card.h"
#include "screens/today/forecast_status.h"
#include "shell/mirava_shell_state.h"
#include "support/patience.h"
#include "support/reference_service_process.h"
#include "support/temp_data_dir.h"
#include "support/ui/app_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

const QByteArray profileSettings =
    R"({"mirava_name":"Анна","mirava_phone":"+7 900 000-00-00","mirava_birthday":"1990-03-07",)"
    R"("mirava_sign":"pisces"})";

ForecastCard* forecastCard(const test::AppWindow& window) {
    return window.app->findChild<ForecastCard*>();
}

bool isReserveLook(const DailyLook& look) {
    const QList<DailyLook> reserve = mergeWithBundledReserve({});
    return std::any_of(reserve.begin(), reserve.end(),
                       [&look](const DailyLook& candidate) { return candidate.id == look.id; });
}

} // namespace

// The whole window against the reference service while every endpoint
// accepts requests and never answers: the first real screen comes while the
// fetches still hang, and a refresh after the service recovers brings the
// service's forecast into the same card.
class TestHangingServiceStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        MiravaApp::prepare(*static_cast<QApplication*>(QCoreApplication::instance()));
    }

    // The hanging requests are aborted here, while the application exists.
    void cleanupTestCase() {
        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(mirava::test::patienceMs)));
    }

    void firstScreenWhileEverythingHangs() {
        const ReferenceServiceProcess service;
        service.setFaults({u"all=hang"_s});

        QElapsedTimer sinceStart;
        sinceStart.start();
        TempDataDir data;
        data.writeSettingsFile(profileSettings);
        const test::AppWindow window(data, {.service = service.serviceConfig()});
        const ShellFields& fields = window.state().fields();
        QTRY_VERIFY_WITH_TIMEOUT(!fields.loading, mirava::test::patienceMs);
        // For the record only; what matters is that the fetch still runs.
        qInfo("first real screen after %lld ms", sinceStart.elapsed());

        // The forecast request is still waiting for its answer: the screen
        // did not wait for it, and says that the forecast is loading.
        QVERIFY(fields.forecastLoading);
        QCOMPARE(fields.forecastStatus, QString::fromUtf16(forecast_status::composed));
        const NetvaneDailyHoroscope composed =
            buildEditorialForecast(u"pisces"_s, window.clock->now().date());
        QVERIFY(fields.forecast == composed);
        QVERIFY(fields.look.has_value());
        QVERIFY(isReserveLook(*fields.look));

        ForecastCard* card = forecastCard(window);
        QVERIFY(card);
        QTRY_VERIFY_WITH_TIMEOUT(card->isVisible(), mirava::test::patienceMs);
        QCOMPARE(card->overview()->plainText(), composed.overview);
        QVERIFY(card->status()->isVisible());
        QVERIFY(card->status()->isLoading());
        QCOMPARE(card->status()->shownText(), u"Загружаем прогноз…"_s);

        // The service recovers; pressing the strip starts a new fetch whose
        // answer replaces the composed forecast in the same card.
        service.setFaults({});
        QTest::mouseClick(card->status(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(fields.forecastStatus, QString::fromUtf16(forecast_status::fresh),
                                  mirava::test::patienceMs);
        QVERIFY(!fields.forecastLoading);
        const NetvaneDailyHoroscope fetched = fields.forecast.value();
        QCOMPARE(fetched.sign, u"pisces"_s);
        QVERIFY(!(fetched == composed));
        QCOMPARE(forecastCard(window), card);
        QCOMPARE(card->overview()->plainText(), fetched.overview);
        QVERIFY(!card->status()->isVisible());
    }
};

QTEST_MAIN(TestHangingServiceStart)
#include "tst_hanging_service_start.moc"
