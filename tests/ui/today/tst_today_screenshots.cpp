#include "net/requests_in_flight.h"
#include "platform/settings_store.h"
#include "screens/app/mirava_app.h"
#include "screens/look/daily_look_image.h"
#include "screens/shell/mirava_shell.h"
#include "screens/today/tarot_artwork.h"
#include "shell/application_collaborators.h"
#include "shell/mirava_shell_state.h"
#include "support/fake_clock.h"
#include "support/patience.h"
#include "support/reference_service_process.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

const QByteArray profileSettings =
    R"({"mirava_name":"Анна","mirava_phone":"+7 900 000-00-00","mirava_birthday":"1990-03-07",)"
    R"("mirava_sign":"pisces","mirava_assistant_name":"Лев","mirava_assistant_gender":"male"})";

// The application window over a data folder holding a filled-in profile with
// every module on, talking to `service` (offline when it has no origin).
struct Window {
    QTemporaryDir data;
    std::unique_ptr<MiravaApp> app;

    Window(const ServiceConfig& service, QSize size) {
        QFile settings(data.filePath(u"settings.json"_s));
        if (!settings.open(QIODevice::WriteOnly) || settings.write(profileSettings) < 0)
            qFatal("cannot write the settings file");
        settings.close();
        ShellDependencies dependencies;
        dependencies.clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 7), QTime(9, 0)));
        dependencies.openSettings = [file = settings.fileName()] {
            return SettingsStore::open(file);
        };
        dependencies.service = service;
        dependencies.collaborators = applicationCollaborators(service, dependencies.clock);
        app = std::make_unique<MiravaApp>(new MiravaShellState(std::move(dependencies)));
        app->resize(size);
        app->show();
    }

    MiravaShellState& state() const { return app->shell().state(); }
};

QString screenshotFolder(const QTemporaryDir& scratch) {
    const QString folder = qEnvironmentVariableIsSet("MIRAVA_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("MIRAVA_SCREENSHOT_DIR")
                               : scratch.path();
    QDir().mkpath(folder);
    return folder;
}

} // namespace

// Renders the Today screen offline and against the reference service once
// its pictures are in, into MIRAVA_SCREENSHOT_DIR when it is set
// (docs/screenshots), otherwise into a temporary folder; checks the layout
// the pictures show on the way.
class TestTodayScreenshots : public QObject {
    Q_OBJECT
private slots:
    // Requests sent without being awaited (usage events, pictures) are ended
    // here, while the application object exists, not left suspended at exit.
    void cleanupTestCase() {
        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(mirava::test::patienceMs)));
    }

    void initTestCase() {
        MiravaApp::prepare(*static_cast<QApplication*>(QCoreApplication::instance()));
    }

    void today_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("file");
        QTest::newRow("offline 480") << false << QSize(480, 900) << u"today-offline-480.png"_s;
        QTest::newRow("offline 1280") << false << QSize(1280, 900) << u"today-offline-1280.png"_s;
        QTest::newRow("service 480") << true << QSize(480, 900) << u"today-service-480.png"_s;
        QTest::newRow("service 1280") << true << QSize(1280, 900) << u"today-service-1280.png"_s;
        QTest::newRow("service 1920") << true << QSize(1920, 1080) << u"today-service-1920.png"_s;
    }

    void today() {
        QFETCH(bool, online);
        QFETCH(QSize, size);
        QFETCH(QString, file);
        QTemporaryDir scratch;
        std::unique_ptr<ReferenceServiceProcess> service;
        if (online)
            service = std::make_unique<ReferenceServiceProcess>();
        Window window(service ? service->serviceConfig() : ServiceConfig{}, size);
        QTRY_VERIFY_WITH_TIMEOUT(!window.state().fields().loading, mirava::test::patienceMs);
        window.state().selectSection(u"today"_s);

        // On a slow machine start-up may end on the reserve look before the
        // service's arrives; the card then replaces its picture widget.
        const DailyLookImage::Source expected =
            online ? DailyLookImage::Source::Published : DailyLookImage::Source::Reserve;
        const auto lookImage = [&window] {
            return window.app->findChild<DailyLookImage*>(u"dailyLookImage"_s);
        };
        QTRY_VERIFY_WITH_TIMEOUT(lookImage() && lookImage()->source() == expected,
                                 mirava::test::patienceMs);
        DailyLookImage* look = lookImage();
        auto* artwork = window.app->findChild<TarotArtwork*>();
        QVERIFY(artwork);
        // Pictures are decoded when painted; those below the fold are
        // painted here so that the screenshot never catches one on its way.
        artwork->grab();
        look->grab();
        QTRY_VERIFY_WITH_TIMEOUT(look->hasPicture(), mirava::test::patienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(artwork->hasPicture(), mirava::test::patienceMs);
        if (online)
            QTRY_COMPARE_WITH_TIMEOUT(window.state().fields().forecastStatus,
                                      u"Прогноз обновлён сегодня"_s, mirava::test::patienceMs);

        // The tarot picture keeps its proportions, is never wider than its
        // cap and sits in the middle of its card's column.
        QVERIFY(artwork->width() <= TarotArtwork::maximumPictureWidth);
        QCOMPARE(artwork->height(), artwork->heightForWidth(artwork->width()));
        const QWidget* column = artwork->parentWidget();
        QVERIFY(qAbs(artwork->geometry().center().x() - column->rect().center().x()) <= 1);

        // The look's picture is capped the same way and leaves room below it
        // on the first screen.
        QVERIFY(look->pictureRect().width() <= DailyLookImage::maximumPictureWidth);
        QVERIFY(look->height() < size.height() / 2);
        QVERIFY(qAbs(look->pictureRect().center().x() - look->rect().center().x()) <= 1);

        const QImage shot = window.app->grab().toImage();
        QCOMPARE(shot.size(), size);
        QVERIFY(shot.save(QDir(screenshotFolder(scratch)).filePath(file)));
    }
};

QTEST_MAIN(TestTodayScreenshots)
#include "tst_today_screenshots.moc"
