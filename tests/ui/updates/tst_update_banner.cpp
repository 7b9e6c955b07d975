/*
 * Starts the application window against a reference service process and checks when the update
 * banner appears, what it says and what its two buttons do. A test first starts the service and,
 * where needed, replaces its version file, then writes settings into a temporary folder and only
 * then opens the window, which takes both from the start. The update check runs asynchronously, so
 * tests poll up to a shared time limit before comparing exact values. Downloads go to a recording
 * opener, which makes hand-overs countable and can be told to refuse them.
 */
#include "kit/clamped_text.h"
#include "kit/snackbar.h"
#include "net/requests_in_flight.h"
#include "platform/url_opener.h"
#include "screens/app/mirava_app.h"
#include "screens/updates/update_banner.h"
#include "shell/mirava_shell_state.h"
#include "support/patience.h"
#include "support/recording_opener.h"
#include "support/reference_service_process.h"
#include "support/screenshot_folder.h"
#include "support/temp_data_dir.h"
#include "support/ui/app_window.h"
#include "updates/shell_update_actions.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

// Remembers every address it is handed and answers as told.
// One start of the application window over a data folder, talking to the
// reference service, with its downloads handed to a recording opener.
struct Window : test::AppWindow {
    // Shared with the application: AppWindow receives the same object, so this list of opened
    // addresses is the one the running window adds to.
    std::shared_ptr<RecordingOpener> opener;

    // The recorder is made before delegating because the base class needs it, and a base is built
    // before the `opener` member exists.
    Window(const TempDataDir& data, const ServiceConfig& service, bool openerSucceeds = true)
        : Window(data, service, std::make_shared<RecordingOpener>(openerSucceeds)) {}

    UpdateBanner* banner() const { return app->findChild<UpdateBanner*>(); }
    // Tests for null first, since findChild returns null when there is no banner; a banner inside
    // a hidden parent also counts as not shown.
    bool bannerShown() const { return banner() && banner()->isVisible(); }

private:
    // The base takes its own reference to `recording` before the pointer is moved into `opener`;
    // C++ initialises bases before members, so the move cannot empty it too early.
    Window(const TempDataDir& data, const ServiceConfig& service,
           std::shared_ptr<RecordingOpener> recording)
        : AppWindow(data, {.service = service, .urlOpener = recording}),
          opener(std::move(recording)) {}
};

} // namespace

// The update banner in the real window against the reference service.
class TestUpdateBanner : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        MiravaApp::prepare(*static_cast<QApplication*>(QCoreApplication::instance()));
    }
    // Requests sent without being awaited end while the application exists.
    void cleanupTestCase() {
        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(mirava::test::patienceMs)));
    }

    // Each row runs banner() once. Rows with `shown` false still fill the last three columns,
    // because a row needs a value for every column, but banner() returns before fetching them.
    void banner_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("versionFile"); // empty: the service's own
        QTest::addColumn<bool>("onboarded");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<bool>("notesShown");
        QTest::addColumn<bool>("later");

        const QStringList build35{u"--build"_s, u"35"_s};
        QTest::newRow("running build: no banner")
            << QStringList() << QByteArray() << true << false << QString() << false << false;
        QTest::newRow("newer build over the sections")
            << build35 << QByteArray() << true << true << u"Доступно обновление Mirava 0.6.5+35"_s
            << true << true;
        QTest::newRow("newer build over onboarding")
            << build35 << QByteArray() << false << true << u"Доступно обновление Mirava 0.6.5+35"_s
            << true << true;
        // Offered build and minimum are both 35, so the running, older build falls below the
        // minimum and the update cannot be put off.
        QTest::newRow("running build unsupported: no \"Позже\"")
            << QStringList{u"--build"_s, u"35"_s, u"--min-supported-build"_s, u"35"_s}
            << QByteArray() << true << true << u"Доступно обновление Mirava 0.6.5+35"_s << true
            << false;
        // The expected headline keeps its trailing space: an empty version adds nothing after the
        // fixed words, and the result is not trimmed.
        QTest::newRow("empty version and notes: the headline alone")
            << QStringList()
            << QByteArray(R"({"build":35,"url":"ORIGIN/mirava/windows/a.exe","version":"",)"
                          R"("notes":""})")
            << true << true << u"Доступно обновление Mirava "_s << false << true;
        // Qt labels guess rich text from tags like these by default, so this row matters together
        // with the text format check in banner().
        QTest::newRow("markup in the version: shown as typed")
            << QStringList()
            << QByteArray(R"({"build":35,"url":"ORIGIN/mirava/windows/a.exe",)"
                          R"("version":"<b>0.7</b>","notes":""})")
            << true << true << u"Доступно обновление Mirava <b>0.7</b>"_s << false << true;
        // Build 35 is enough for a banner in other rows, and longNotesTakeTwoLinesAtMost() gets
        // one without a version too, which leaves the address as the reason for none here.
        QTest::newRow("foreign download address: no banner")
            << QStringList()
            << QByteArray("{\"build\":35,\"url\":\"https://example.com/mirava/a\"}") << true
            << false << QString() << false << false;
        // The quotes make 35 a JSON string rather than a number. "Nothing said" is the check that
        // no snackbar is up.
        QTest::newRow("non-number build: no banner, nothing said")
            << QStringList() << QByteArray(R"({"build":"35","url":"ORIGIN/mirava/windows/a.exe"})")
            << true << false << QString() << false << false;
    }

    void banner() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, versionFile);
        QFETCH(bool, onboarded);
        QFETCH(bool, shown);
        ReferenceServiceProcess service(arguments);
        // Has to be set before the window is built, as start-up may ask for the version file
        // straight away.
        if (!versionFile.isEmpty())
            service.setFaults({service.versionFileFault(versionFile)});
        TempDataDir data;
        // An empty settings object holds no profile, so the window opens on onboarding; the page
        // looked up at the end follows the same flag.
        data.writeSettingsFile(onboarded ? test::filledInProfile : QByteArray("{}"));
        Window window(data, service.serviceConfig());

        if (!shown) {
            // The check has ended once no request is left in flight.
            QTRY_VERIFY_WITH_TIMEOUT(!window.state().fields().loading && requestsInFlight() == 0,
                                     mirava::test::patienceMs);
            // A banner still on its way looks just like one that will never come, so these
            // immediate checks mean something only after the wait above.
            QVERIFY(!window.bannerShown());
            QVERIFY(!window.state().fields().update);
            QVERIFY(!Snackbar::current(window.app.get()));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(window.bannerShown(), mirava::test::patienceMs);
        QFETCH(QString, headline);
        QFETCH(bool, notesShown);
        QFETCH(bool, later);
        UpdateBanner* banner = window.banner();
        QCOMPARE(banner->headline()->text(), headline);
        // Whatever the service sends stays text, never markup.
        QCOMPARE(banner->headline()->textFormat(), Qt::PlainText);
        QCOMPARE(banner->notes()->isVisible(), notesShown);
        QCOMPARE(banner->laterButton()->isVisible(), later);
        QCOMPARE(banner->updateButton()->text(), u"Обновить"_s);
        QVERIFY(banner->updateButton()->isEnabled());

        // The banner sits at the top, above whatever page is shown.
        const QString pageName = onboarded ? u"sectionPages"_s : u"onboardingPage"_s;
        QWidget* page = window.app->findChild<QWidget*>(pageName);
        QVERIFY(page && page->isVisible());
        // Both corners are converted to window coordinates because the two widgets may have
        // different parents. With a banner 60 pixels high, for example, the page must start at 60
        // or lower.
        const QPoint bannerTop = banner->mapTo(window.app.get(), QPoint(0, 0));
        const QPoint pageTop = page->mapTo(window.app.get(), QPoint(0, 0));
        QCOMPARE(bannerTop.y(), 0);
        QVERIFY(pageTop.y() >= bannerTop.y() + banner->height());
    }

    void longNotesTakeTwoLinesAtMost() {
        ReferenceServiceProcess service;
        // The sentence is 42 characters with its space, so twelve copies give 504, enough to
        // overflow two lines and force the cut.
        service.setFaults({service.versionFileFault(
            "{\"build\":35,\"url\":\"ORIGIN/mirava/windows/a.exe\",\"notes\":\"" +
            QByteArray("Новый прогноз дня и более быстрый запуск. ").repeated(12) + "\"}")});
        TempDataDir data;
        data.writeSettingsFile(test::filledInProfile);
        Window window(data, service.serviceConfig());
        QTRY_VERIFY_WITH_TIMEOUT(window.bannerShown(), mirava::test::patienceMs);
        const QStringList lines = window.banner()->notes()->shownLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(u'…'));
        // The label must get exactly the height its shortened text needs: less would clip the
        // second line, more would leave a gap.
        QCOMPARE(window.banner()->notes()->height(),
                 window.banner()->notes()->heightForWidth(window.banner()->notes()->width()));
    }

    // Two quick presses: the second one finds the hand-over running.
    void pressingTwiceQuicklyOpensOnce() {
        ReferenceServiceProcess service({u"--build"_s, u"35"_s});
        TempDataDir data;
        data.writeSettingsFile(test::filledInProfile);
        Window window(data, service.serviceConfig());
        QTRY_VERIFY_WITH_TIMEOUT(window.bannerShown(), mirava::test::patienceMs);
        QPushButton* button = window.banner()->updateButton();

        // mouseClick delivers the press and release before it returns, so the button must already
        // be disabled on the next line, with no waiting.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // The hand-over has to finish before counting, or a second one could still be missing from
        // the list.
        QTRY_VERIFY_WITH_TIMEOUT(!window.state().fields().installingUpdate,
                                 mirava::test::patienceMs);

        // Comparing the whole list checks the address and the count together: a second hand-over
        // would make it two entries long.
        QCOMPARE(window.opener->opened, QList<QUrl>{QUrl(window.state().fields().update->url)});
        QVERIFY(
            window.opener->opened.first().toString().startsWith(service.origin() + u"/mirava/"_s));
        QVERIFY(button->isEnabled());
        QCOMPARE(button->text(), u"Обновить"_s);
    }

    // The system refuses: the user is asked to allow it, and may try again.
    void failingOpenerAsksToAllowUpdates() {
        ReferenceServiceProcess service({u"--build"_s, u"35"_s});
        TempDataDir data;
        data.writeSettingsFile(test::filledInProfile);
        // The last argument makes the recorder report failure for each address, standing in for a
        // system that refuses.
        Window window(data, service.serviceConfig(), false);
        QTRY_VERIFY_WITH_TIMEOUT(window.bannerShown(), mirava::test::patienceMs);

        QTest::mouseClick(window.banner()->updateButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Snackbar::current(window.app.get()), mirava::test::patienceMs);
        Snackbar* notice = Snackbar::current(window.app.get());
        // The first comparison ties the snackbar to the shared notice function, the second pins
        // the wording, so a changed text fails here even though both sides of the first would
        // still agree.
        QCOMPARE(notice->text(), updateInstallRetryNotice());
        QCOMPARE(notice->text(), u"Разрешите установку обновлений и нажмите «Обновить» ещё раз."_s);
        // A passing message: it has no close button and goes by itself.
        QVERIFY(!notice->closeButton());
        QTRY_VERIFY_WITH_TIMEOUT(!Snackbar::current(window.app.get()), mirava::test::patienceMs);

        QVERIFY(window.bannerShown());
        QVERIFY(window.banner()->updateButton()->isEnabled());
        QTest::mouseClick(window.banner()->updateButton(), Qt::LeftButton);
        // The recorder keeps refused addresses as well, so the count is 2: the refused first press
        // and this retry.
        QTRY_COMPARE_WITH_TIMEOUT(window.opener->opened.size(), 2, mirava::test::patienceMs);
    }

    // "Позже" hides the banner for this run only; the next start offers the
    // update again.
    void laterHidesTheBannerUntilTheNextStart() {
        ReferenceServiceProcess service({u"--build"_s, u"35"_s});
        TempDataDir data;
        data.writeSettingsFile(test::filledInProfile);
        {
            // The inner block destroys the first window before the next one opens over the same
            // folder, so only what was saved there could carry the dismissal over.
            Window first(data, service.serviceConfig());
            QTRY_VERIFY_WITH_TIMEOUT(first.bannerShown(), mirava::test::patienceMs);
            QTest::mouseClick(first.banner()->laterButton(), Qt::LeftButton);
            // Checked without waiting: the banner must be gone, and the update cleared from the
            // state, by the time the click returns.
            QVERIFY(!first.bannerShown());
            QVERIFY(!first.state().fields().update);
            QVERIFY(first.opener->opened.isEmpty());
        }
        Window next(data, service.serviceConfig());
        QTRY_VERIFY_WITH_TIMEOUT(next.bannerShown(), mirava::test::patienceMs);
    }

    // Today with the banner, into MIRAVA_SCREENSHOT_DIR when it is set.
    void todayWithBannerScreenshot() {
        ReferenceServiceProcess service({u"--build"_s, u"35"_s});
        TempDataDir data;
        data.writeSettingsFile(test::filledInProfile);
        Window window(data, service.serviceConfig());
        QTRY_VERIFY_WITH_TIMEOUT(window.bannerShown(), mirava::test::patienceMs);
        // Lets requests already sent finish first, so that the picture does not catch their
        // content half loaded.
        QTRY_VERIFY_WITH_TIMEOUT(requestsInFlight() == 0, mirava::test::patienceMs);
        window.state().selectSection(u"today"_s);
        // Must live until the save below, since QTemporaryDir deletes its folder when it goes out
        // of scope.
        QTemporaryDir scratch;
        const QImage shot = window.app->grab().toImage();
        QVERIFY(
            shot.save(QDir(test::screenshotFolder(scratch)).filePath(u"today-update-480.png"_s)));
    }
};

// In a widgets build this creates a QApplication, which the cast in initTestCase() relies on.
QTEST_MAIN(TestUpdateBanner)
#include "tst_update_banner.moc"
