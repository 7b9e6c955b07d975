#include "forecast/daily_content_envelope.h"
#include "forecast/editorial_forecast.h"
#include "kit/editorial.h"
#include "look/bundled_reserve_looks.h"
#include "net/requests_in_flight.h"
#include "platform/settings_store.h"
#include "screens/app/mirava_app.h"
#include "screens/shell/mirava_shell.h"
#include "screens/today/forecast_card.h"
#include "screens/today/forecast_status.h"
#include "shell/application_collaborators.h"
#include "shell/mirava_shell_state.h"
#include "support/fake_clock.h"
#include "support/patience.h"
#include "support/reference_service_process.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

const QDate today(2026, 3, 7);

const QByteArray profileSettings =
    R"({"mirava_name":"Анна","mirava_phone":"+7 900 000-00-00","mirava_birthday":"1990-03-07",)"
    R"("mirava_sign":"pisces"})";

// The application window as main builds it, over a data folder holding a
// filled-in profile, talking to `service` with the application's own limits.
struct Window {
    QTemporaryDir data;
    std::unique_ptr<MiravaApp> app;

    explicit Window(const ServiceConfig& service) {
        QFile settings(data.filePath(u"settings.json"_s));
        if (!settings.open(QIODevice::WriteOnly) || settings.write(profileSettings) < 0)
            qFatal("cannot write the settings file");
        settings.close();
        ShellDependencies dependencies;
        dependencies.clock = std::make_shared<FakeClock>(QDateTime(today, QTime(9, 0)));
        dependencies.openSettings = [file = settings.fileName()] {
            return SettingsStore::open(file);
        };
        dependencies.service = service;
        dependencies.collaborators = applicationCollaborators(service, dependencies.clock);
        app = std::make_unique<MiravaApp>(new MiravaShellState(std::move(dependencies)));
        app->resize(MiravaApp::defaultSize);
        app->show();
    }

    const ShellFields& fields() const { return app->shell().state().fields(); }
    ForecastCard* forecastCard() const { return app->findChild<ForecastCard*>(); }
};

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
        Window window(service.serviceConfig());
        QTRY_VERIFY_WITH_TIMEOUT(!window.fields().loading, mirava::test::patienceMs);
        // For the record only; what matters is that the fetch still runs.
        qInfo("first real screen after %lld ms", sinceStart.elapsed());

        // The forecast request is still waiting for its answer: the screen
        // did not wait for it, and says that the forecast is loading.
        QVERIFY(window.fields().forecastLoading);
        QCOMPARE(window.fields().forecastStatus, QString::fromUtf16(forecast_status::composed));
        const NetvaneDailyHoroscope composed = buildEditorialForecast(u"pisces"_s, today);
        QVERIFY(window.fields().forecast == composed);
        QVERIFY(window.fields().look.has_value());
        QVERIFY(isReserveLook(*window.fields().look));

        ForecastCard* card = window.forecastCard();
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
        QTRY_COMPARE_WITH_TIMEOUT(window.fields().forecastStatus,
                                  QString::fromUtf16(forecast_status::fresh),
                                  mirava::test::patienceMs);
        QVERIFY(!window.fields().forecastLoading);
        const NetvaneDailyHoroscope fetched = window.fields().forecast.value();
        QCOMPARE(fetched.sign, u"pisces"_s);
        QVERIFY(!(fetched == composed));
        QCOMPARE(window.forecastCard(), card);
        QCOMPARE(card->overview()->plainText(), fetched.overview);
        QVERIFY(!card->status()->isVisible());
    }
};

QTEST_MAIN(TestHangingServiceStart)
#include "tst_hanging_service_start.moc"
