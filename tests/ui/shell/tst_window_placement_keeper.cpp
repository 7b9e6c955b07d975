/*
 * Takes one window through opening, moving and closing, once for each stored placement. A row's
 * geometry goes to disk first, the keeper restores it while showing the window, and the test then
 * sets a new geometry, closes the window and polls the JSON file for it. The write before the
 * restore and the write after the close both run as tasks, so the first is waited for and the
 * second polled.
 */
#include "platform/settings_store.h"
#include "screens/app/window_placement_keeper.h"
#include "shell/window_placement.h"
#include "support/patience.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;
using namespace mirava;

// A real window on the offscreen platform takes the placement stored in a
// real settings file, and stores its own when it closes.
class TestWindowPlacementKeeper : public QObject {
    Q_OBJECT
private slots:
    void restoredThenStoredOnClose_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QRect>("storedGeometry");
        QTest::newRow("nothing stored") << false << QRect();
        QTest::newRow("on the screen") << true << QRect(30, 40, 420, 640);
        QTest::newRow("on a screen that is gone") << true << QRect(6000, 4000, 420, 640);
    }

    void restoredThenStoredOnClose() {
        QFETCH(bool, stored);
        QFETCH(QRect, storedGeometry);
        const TempDataDir dir;
        if (stored) {
            // The write has to finish before the keeper reads the file, or the row would test an
            // empty store.
            waitForTask(
                storeWindowPlacement(dir.openSettings(), WindowPlacement{storedGeometry, false}));
        }
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

        QWidget window;
        window.setMinimumSize(360, 600);
        window.resize(480, 700);
        auto* keeper = new WindowPlacementKeeper(window, dir.settingsFilePath());
        waitForTask(keeper->restoreAndShow());
        QVERIFY(window.isVisible());
        if (stored) {
            QCOMPARE(window.geometry().size(), storedGeometry.size());
            // The last argument repeats the window's minimum size set above; the two must change
            // together.
            QCOMPARE(window.geometry(), placedOnScreens(storedGeometry, {screen}, {360, 600}));
            QVERIFY(screen.intersects(window.geometry()));
        }

        // Stays above the 360 by 600 minimum, so nothing is clamped, and differs from each stored
        // row.
        window.setGeometry(50, 60, 400, 610);
        QVERIFY(window.close());
        // On disk, as the next start reads it.
        const auto fileHolds = [&dir] {
            QFile file(dir.settingsFilePath());
            if (!file.open(QIODevice::ReadOnly))
                return QJsonObject();
            return QJsonDocument::fromJson(file.readAll()).object();
        };
        // The poll looks for 50, which neither a missing file (0) nor an earlier row's value (30
        // or 6000) can satisfy.
        QTRY_COMPARE_WITH_TIMEOUT(fileHolds().value(u"mirava_window_left"_s).toInt(), 50,
                                  mirava::test::patienceMs);
        const QJsonObject saved = fileHolds();
        QCOMPARE(saved.value(u"mirava_window_top"_s).toInt(), 60);
        QCOMPARE(saved.value(u"mirava_window_width"_s).toInt(), 400);
        QCOMPARE(saved.value(u"mirava_window_height"_s).toInt(), 610);
        QCOMPARE(saved.value(u"mirava_window_maximized"_s).toInt(), 0);
    }
};

QTEST_MAIN(TestWindowPlacementKeeper)
#include "tst_window_placement_keeper.moc"
