/*
 * Tests how cycle settings are kept in the settings file under three keys: the start date and the
 * two lengths. Reading is lenient about the lengths, which fall back to defaults or are clamped,
 * and strict about the start, without which there are no settings. Writing goes through the store
 * key by key and stops at the first failure. The tests work on real files in a temporary folder,
 * with the process set to a zone that has clock changes.
 */
#include "cycle/stored_cycle_settings.h"
#include "platform/settings_store.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <ctime>

using namespace mirava;

class TestStoredCycleSettings : public QObject {
    Q_OBJECT
private slots:
    // The settings file as written by hand, and what start-up makes of it.
    void readsTheStoredForm_data() {
        QTest::addColumn<QByteArray>("file");
        // When this is false the three columns after it are fillers and are not compared.
        QTest::addColumn<bool>("present");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("cycleLength");
        QTest::addColumn<int>("periodLength");

        QTest::newRow("all three")
            << QByteArray(R"({"mirava_cycle_start":"2026-07-15","mirava_cycle_length":30,)"
                          R"("mirava_period_length":6})")
            << true << QDate(2026, 7, 15) << 30 << 6;
        // A missing length takes its default, 28 and 5, on its own: the date-time row below stores
        // one length and gets the default for the other.
        QTest::newRow("start only") << QByteArray(R"({"mirava_cycle_start":"2026-07-15"})") << true
                                    << QDate(2026, 7, 15) << 28 << 5;
        QTest::newRow("date-time")
            << QByteArray(
                   R"({"mirava_cycle_start":"2026-07-15T23:45:10.123","mirava_cycle_length":21})")
            << true << QDate(2026, 7, 15) << 21 << 5;
        // The calendar date is taken as written, without converting to local time. 23:45 UTC is
        // already 01:45 on 16 July in Berlin, yet the 15th is expected.
        QTest::newRow("date-time in UTC")
            << QByteArray(R"({"mirava_cycle_start":"2026-07-15T23:45:00Z"})") << true
            << QDate(2026, 7, 15) << 28 << 5;
        // 23:45 at -05:00 is 06:45 on the 16th in Berlin, and again the written date wins.
        QTest::newRow("date-time with an offset")
            << QByteArray(R"({"mirava_cycle_start":"2026-07-15T23:45:00-05:00"})") << true
            << QDate(2026, 7, 15) << 28 << 5;
        // On this day Berlin's clocks jump from 02:00 to 03:00, so 02:30 does not exist as a local
        // time. The date has to survive all the same.
        QTest::newRow("time skipped by the clock change")
            << QByteArray(R"({"mirava_cycle_start":"2026-03-29T02:30:00"})") << true
            << QDate(2026, 3, 29) << 28 << 5;
        QTest::newRow("lengths out of range")
            << QByteArray(R"({"mirava_cycle_start":"2026-07-15","mirava_cycle_length":0,)"
                          R"("mirava_period_length":99})")
            << true << QDate(2026, 7, 15) << 21 << 10;
        // These numbers don't fit a 32-bit int, and they still end at the lower and the upper
        // bound.
        QTest::newRow("huge lengths")
            << QByteArray(R"({"mirava_cycle_start":"2026-07-15","mirava_cycle_length":-9000000000,)"
                          R"("mirava_period_length":9000000000})")
            << true << QDate(2026, 7, 15) << 21 << 10;
        // A wrong type counts as missing, not as out of range: the text "30" is not parsed and
        // gives 28.
        QTest::newRow("lengths of the wrong type")
            << QByteArray(R"({"mirava_cycle_start":"2026-07-15","mirava_cycle_length":"30",)"
                          R"("mirava_period_length":[6]})")
            << true << QDate(2026, 7, 15) << 28 << 5;
        // Lengths alone are not enough, however valid they are.
        QTest::newRow("no start") << QByteArray(
                                         R"({"mirava_cycle_length":30,"mirava_period_length":6})")
                                  << false << QDate() << 0 << 0;
        QTest::newRow("start not a date")
            << QByteArray(R"({"mirava_cycle_start":"yesterday","mirava_cycle_length":30,)"
                          R"("mirava_period_length":6})")
            << false << QDate() << 0 << 0;
        // The text has the right shape but February has no 30th, so it counts as no start.
        QTest::newRow("impossible date")
            << QByteArray(R"({"mirava_cycle_start":"2026-02-30","mirava_cycle_length":30})")
            << false << QDate() << 0 << 0;
        QTest::newRow("empty start")
            << QByteArray(R"({"mirava_cycle_start":""})") << false << QDate() << 0 << 0;
        QTest::newRow("start of the wrong type")
            << QByteArray(R"({"mirava_cycle_start":20260715})") << false << QDate() << 0 << 0;
        QTest::newRow("empty store") << QByteArray("{}") << false << QDate() << 0 << 0;
    }
    void readsTheStoredForm() {
        QFETCH(QByteArray, file);
        QFETCH(bool, present);
        QFETCH(QDate, start);
        QFETCH(int, cycleLength);
        QFETCH(int, periodLength);

        const TempDataDir dir;
        dir.writeSettingsFile(file);
        // Opened after the file is written, so that the store loads those contents.
        const auto store = dir.openSettings();
        const std::optional<CycleSettings> settings = readStoredCycleSettings(*store);
        // A mismatch returns here, so the optional is dereferenced below only when it holds a
        // value.
        QCOMPARE(settings.has_value(), present);
        if (!present)
            return;
        QCOMPARE(settings->start(), start);
        QCOMPARE(settings->cycleLength(), cycleLength);
        QCOMPARE(settings->periodLength(), periodLength);
    }

    void writesTheThreeKeysAndReadsThemBack() {
        const TempDataDir dir;
        {
            // The inner scope ends this store before the file is read and opened again, so what
            // follows comes from the disk.
            const auto store = dir.openSettings();
            QCoro::waitFor(
                writeStoredCycleSettings(*store, CycleSettings(QDate(2026, 3, 1), 45, 2)));
        }
        QFile file(dir.settingsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(stored.value(u"mirava_cycle_start"_qs).toString(), u"2026-03-01"_qs);
        QCOMPARE(stored.value(u"mirava_cycle_length"_qs).toInt(), 45);
        QCOMPARE(stored.value(u"mirava_period_length"_qs).toInt(), 2);

        const auto reopened = dir.openSettings();
        // 45 and 2 are bounds of the allowed ranges, so clamping on reading leaves them as they
        // are.
        QCOMPARE(readStoredCycleSettings(*reopened), CycleSettings(QDate(2026, 3, 1), 45, 2));
    }

    // The keys are written one at a time, start first, each waited for: when
    // the first write cannot reach the disk, the lengths are never issued.
    // (A regular file in place of the settings folder makes every save fail,
    // also as root.)
    void writesTheStartFirstAndStopsAtAFailedWrite() {
        const TempDataDir dir;
        const QString folder = dir.filePath(u"profile"_qs);
        // Opened before the blocker exists, so opening succeeds and the failure comes from the
        // save. The folder is not there yet either, or the blocker could not take its name.
        const auto store = waitForTask(SettingsStore::open(folder + u"/settings.json"_qs));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        // waitForTask() lets the task's exception through to the caller, which this check relies
        // on.
        QVERIFY_THROWS_EXCEPTION(
            SettingsWriteError,
            waitForTask(writeStoredCycleSettings(*store, CycleSettings(QDate(2026, 3, 1), 45, 2))));
        // The store keeps the value in memory even though saving it failed, so the start is
        // visible here while the lengths were not set.
        QCOMPARE(store->text(u"mirava_cycle_start"_qs), u"2026-03-01"_qs);
        QVERIFY(!store->contains(u"mirava_cycle_length"_qs));
        QVERIFY(!store->contains(u"mirava_period_length"_qs));
    }
};

int main(int argc, char* argv[]) {
    // A zone with daylight saving, so that a local time skipped by the clock
    // change can be stored and read.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    TestStoredCycleSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stored_cycle_settings.moc"
