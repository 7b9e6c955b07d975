/*
 * Checks that a window's placement survives being written to the settings file, that unusable
 * stored values are read as no placement, and that a stored rectangle is moved or shrunk to suit
 * the screens present. The first two go through a settings store in a temporary directory. The
 * last is plain geometry on rectangles passed in as arguments, so it needs no real screens and
 * runs without a GUI application.
 */
#include "platform/settings_store.h"
#include "shell/window_placement.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

namespace {

const QSize minimum(360, 600);
const QRect primary(0, 0, 1920, 1040);
// Starts at x 1920, directly where the primary ends, and covers x up to 3199. It is lower than the
// primary, so centring gives a different top on each screen.
const QRect rightScreen(1920, 0, 1280, 984);

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void keptAcrossStores() {
        const TempDataDir dir;
        // The negative left edge is deliberate: a screen to the left of the primary has negative
        // coordinates, and they must come back unchanged.
        const WindowPlacement placement{QRect(-1500, 40, 700, 950), true};
        waitForTask(storeWindowPlacement(dir.openSettings(), placement));
        // A store read from the file, as at the next start.
        const auto reopened = waitForTask(SettingsStore::open(dir.settingsFilePath()));
        QCOMPARE(storedWindowPlacement(*reopened), std::optional(placement));
    }

    void unusableStoredValuesGiveNone_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("nothing stored") << QByteArray("{}");
        QTest::newRow("a key missing")
            << QByteArray(R"({"mirava_window_left": 10, "mirava_window_top": 10,
                              "mirava_window_width": 480})");
        QTest::newRow("zero width")
            << QByteArray(R"({"mirava_window_left": 10, "mirava_window_top": 10,
                              "mirava_window_width": 0, "mirava_window_height": 900})");
        QTest::newRow("text instead of a number")
            << QByteArray(R"({"mirava_window_left": "10", "mirava_window_top": 10,
                              "mirava_window_width": 480, "mirava_window_height": 900})");
        // 9000000000 is above 2147483647, the largest 32-bit int, so the value has to be rejected
        // and not cut down to some other width.
        QTest::newRow("beyond any desktop")
            << QByteArray(R"({"mirava_window_left": 10, "mirava_window_top": 10,
                              "mirava_window_width": 9000000000, "mirava_window_height": 900})");
    }

    void unusableStoredValuesGiveNone() {
        QFETCH(QByteArray, settings);
        const TempDataDir dir;
        dir.writeSettingsFile(settings);
        QCOMPARE(storedWindowPlacement(*dir.openSettings()), std::nullopt);
    }

    void placedOnAScreen_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("inside the primary screen")
            << QRect(100, 50, 480, 900) << QRect(100, 50, 480, 900);
        QTest::newRow("on the second screen")
            << QRect(2000, 40, 480, 900) << QRect(2000, 40, 480, 900);
        QTest::newRow("mostly off the right edge, title still reachable")
            << QRect(1800, 40, 480, 900) << QRect(1800, 40, 480, 900);
        // x 3500 lies beyond both screens. Centring on the primary gives (1920 - 480) / 2 = 720
        // and (1040 - 900) / 2 = 70.
        QTest::newRow("where a removed screen was: centred on the primary")
            << QRect(3500, 100, 480, 900) << QRect(720, 70, 480, 900);
        // The lower part of the window still overlaps the right screen, so that one is used: 1920
        // + (1280 - 480) / 2 = 2320 and (984 - 900) / 2 = 42.
        QTest::newRow("title above the top edge: centred on the screen it overlaps")
            << QRect(2100, -300, 480, 900) << QRect(2320, 42, 480, 900);
        // 4000 by 3000 is cut to 1920 by 1040, which leaves no margin to centre in, hence the
        // corner at 0, 0.
        QTest::newRow("larger than any screen: shrunk to the primary")
            << QRect(-5000, -5000, 4000, 3000) << QRect(0, 0, 1920, 1040);
        // 20 pixels of the title are on the primary and 460 on the right screen, so the window
        // stays where it is.
        QTest::newRow("title across two screens")
            << QRect(1900, 40, 480, 900) << QRect(1900, 40, 480, 900);
        // Only -440 + 480 = 40 pixels of the width remain on the primary, and that is too few to
        // leave the window there.
        QTest::newRow("less of the title than can be grabbed")
            << QRect(-440, 40, 480, 900) << QRect(720, 70, 480, 900);
    }

    void placedOnAScreen() {
        QFETCH(QRect, stored);
        QFETCH(QRect, placed);
        QCOMPARE(placedOnScreens(stored, {primary, rightScreen}, minimum), placed);
    }

    // A screen smaller than the window's minimum: the window keeps its
    // minimum and its title stays on the screen.
    void screenBelowTheMinimum() {
        const QRect small(0, 0, 320, 480);
        // Cutting the window to the screen would give 320 by 480, below the minimum, so 360 by 600
        // wins. Centring that would put its corner at -20, -60 with the title out of reach, so it
        // is pinned to the screen's corner.
        const QRect result = placedOnScreens(QRect(5000, 5000, 480, 900), {small}, minimum);
        QCOMPARE(result.size(), minimum);
        QCOMPARE(result.topLeft(), small.topLeft());
    }

    // An empty screen list offers nothing to measure against, and the stored rectangle is returned
    // as it is.
    void withoutScreensNothingMoves() {
        QCOMPARE(placedOnScreens(QRect(5000, 5000, 480, 900), {}, minimum),
                 QRect(5000, 5000, 480, 900));
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
