#include "net/requests_in_flight.h"
#include "screens/app/mirava_app.h"
#include "screens/look/daily_look_image.h"
#include "screens/today/tarot_artwork.h"
#include "shell/mirava_shell_state.h"
#include "support/patience.h"
#include "support/reference_service_process.h"
#include "support/screenshot_folder.h"
#include "support/temp_data_dir.h"
#include "support/ui/app_window.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace mirava;
using namespace Qt::StringLiterals;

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
        TempDataDir data;
        data.writeSettingsFile(test::filledInProfile);
        const test::AppWindow window(
            data, {.service = service ? service->serviceConfig() : ServiceConfig{}, .size = size});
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
        QVERIFY(shot.save(QDir(test::screenshotFolder(scratch)).filePath(file)));
    }
};

QTEST_MAIN(TestTodayScreenshots)
#include "tst_today_screenshots.moc"
