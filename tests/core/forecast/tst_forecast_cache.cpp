/*
 * Checks that forecasts are written to the settings file, read back from it, and removed once they
 * are more than seven days older than the day being written. Writes go through writeCache,
 * directly or inside DailyContentService::resolve, and most checks then list the forecast keys in
 * the file on disk. Old entries go only when something is written, so the order of the writes sets
 * up each case. Each test that writes has its own data directory and waits for its writes before
 * it reads the file.
 */
#include "forecast/daily_content_service.h"
#include "forecast/editorial_forecast.h"
#include "forecast/forecast_cache.h"
#include "platform/settings_store.h"
#include "support/fake_clock.h"
#include "support/local_https_server.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace mirava;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// The date and the underscore after it are part of the form, so other settings, even those that
// share the prefix, are not counted as forecasts.
const QRegularExpression forecastKeyForm(u"^mirava_daily_content_\\d{4}-\\d{2}-\\d{2}_"_s);

// The forecast keys in the settings file on disk, sorted.
QStringList storedForecastKeys(const TempDataDir& data) {
    // Reads the file and not the store, so a key counts only once it has reached the disk. A file
    // that cannot be opened gives an empty list, which then fails the comparison in the test.
    QFile file(data.settingsFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const Json settings = Json::parse(file.readAll().toStdString());
    QStringList keys;
    for (const auto& [key, value] : settings.items()) {
        const QString name = QString::fromStdString(key);
        if (forecastKeyForm.match(name).hasMatch())
            keys.append(name);
    }
    // ISO dates sort as text in calendar order, so the list runs by day and then by sign, the
    // order in which the expected lists are written.
    keys.sort();
    return keys;
}

// Both ends are included, so seven days back up to the last day makes eight keys. The order is
// already the sorted one, as there is a single sign.
QStringList keysOfDays(QDate first, QDate last, const QString& sign) {
    QStringList keys;
    for (QDate day = first; day <= last; day = day.addDays(1))
        keys.append(cacheKey(day.toString(Qt::ISODate), sign));
    return keys;
}

// Acts as one use of the app on that day: the entry is dated by the day and written at nine that
// morning. It returns only when the write has finished.
void writeDay(const std::shared_ptr<SettingsStore>& store, QDate day, const QString& sign) {
    waitForTask(writeCache(store, day, sign, buildEditorialForecast(sign, day),
                           QDateTime(day, QTime(9, 0))));
}

} // namespace

class TestForecastCache : public QObject {
    Q_OBJECT
private slots:
    void keyNamesDayAndSign() {
        QCOMPARE(cacheKey(u"2026-03-07"_s, u"libra"_s), u"mirava_daily_content_2026-03-07_libra"_s);
    }

    // A year and more of daily use: the file keeps the entries of the last
    // eight days only, and the day's entry still reads back.
    void fourHundredDaysKeepAtMostEightEntries() {
        // Declared before the store, so that the directory object outlives it; locals are
        // destroyed in reverse order.
        TempDataDir data;
        const auto store = data.openSettings();
        QDate day(2026, 1, 1);
        for (int i = 0; i < 400; ++i, day = day.addDays(1)) {
            writeDay(store, day, u"libra"_s);
            // Checked after each write, so a file that grows for a while and is cleaned up later
            // fails as well. The limit of eight holds for one sign, since pruning goes by age and
            // not by count.
            QVERIFY(storedForecastKeys(data).size() <= 8);
        }
        // The loop leaves day one past the last write. The 400th day is 4 February 2027, so the
        // keys left are those from 28 January on.
        const QDate last = day.addDays(-1);
        QCOMPARE(storedForecastKeys(data), keysOfDays(last.addDays(-7), last, u"libra"_s));
        QVERIFY(readCache(*data.openSettings(), last.toString(Qt::ISODate), u"libra"_s));
    }

    // Fetching the day's forecast prunes as it stores.
    void resolveRemovesOldEntries() {
        LocalHttpsServer server;
        // Any request gets the forecast for libra on 7 March, which matches the sign and day
        // resolved below.
        server.setFallback([](const ReceivedRequest&) {
            const Json answer = buildEditorialForecast(u"libra"_s, {2026, 3, 7}).toJson();
            return CannedResponse{200, QByteArray::fromStdString(answer.dump()), {}, {}};
        });
        TempDataDir data;
        const auto store = data.openSettings();
        // Eight days before 7 March, so it has to go; the entry for aries on the next line is
        // seven days old and stays.
        writeDay(store, {2026, 2, 27}, u"libra"_s);
        writeDay(store, {2026, 2, 28}, u"aries"_s);
        const QDateTime now(QDate(2026, 3, 7), QTime(8, 0));
        const DailyContentService service(NetvaneApi(server.serviceConfig(), {5s, 5s}),
                                          std::make_shared<FakeClock>(now));
        const DailyContentEnvelope envelope = waitForTask(service.resolve(now, store, u"libra"_s));
        // The status shows that the forecast came from the service, so the pruning seen below
        // happened on that path.
        QCOMPARE(envelope.status, u"Прогноз обновлён сегодня"_s);
        QCOMPARE(storedForecastKeys(data),
                 (QStringList{u"mirava_daily_content_2026-02-28_aries"_s,
                              u"mirava_daily_content_2026-03-07_libra"_s}));
    }

    // Days without use leave old entries behind until the next write, which
    // removes every entry older than seven days, of every sign.
    void nextWriteRemovesEntriesOfEveryOldDayAndSign() {
        TempDataDir data;
        const auto store = data.openSettings();
        // Each later write clears what has aged by then: 20 January removes the first two days, 26
        // February removes 20 January, and 6 March removes 26 February, which is eight days old.
        // The entry of 6 March is one day old at the last write and stays.
        for (const QDate day : {QDate(2026, 1, 1), QDate(2026, 1, 2), QDate(2026, 1, 20)}) {
            writeDay(store, day, u"libra"_s);
            writeDay(store, day, u"aries"_s);
        }
        writeDay(store, {2026, 2, 26}, u"ophiuchus"_s);
        writeDay(store, {2026, 3, 6}, u"aries"_s);
        writeDay(store, {2026, 3, 7}, u"libra"_s);
        QCOMPARE(storedForecastKeys(data),
                 (QStringList{u"mirava_daily_content_2026-03-06_aries"_s,
                              u"mirava_daily_content_2026-03-07_libra"_s}));
    }

    void boundaryIsSevenDaysBefore_data() {
        QTest::addColumn<QDate>("older");
        QTest::addColumn<bool>("kept");
        QTest::newRow("seven days before") << QDate(2026, 2, 28) << true;
        QTest::newRow("eight days before") << QDate(2026, 2, 27) << false;
        // An entry dated after the day being written has a negative age and must not be taken for
        // an old one.
        QTest::newRow("a later day (clock set back)") << QDate(2026, 3, 20) << true;
    }
    void boundaryIsSevenDaysBefore() {
        QFETCH(QDate, older);
        QFETCH(bool, kept);
        TempDataDir data;
        const auto store = data.openSettings();
        writeDay(store, older, u"libra"_s);
        writeDay(store, {2026, 3, 7}, u"libra"_s);
        const QString olderKey = cacheKey(older.toString(Qt::ISODate), u"libra"_s);
        QCOMPARE(storedForecastKeys(data).contains(olderKey), kept);
        // The store in memory must agree with the file, or a removed entry could still be read
        // until the next start.
        QCOMPARE(store->contains(olderKey), kept);
    }

    // Writes that overlap (a sign chosen during a refresh) both stay known,
    // so both are removed when their day has passed.
    void overlappingWritesAreBothPruned() {
        TempDataDir data;
        const auto store = data.openSettings();
        const QDate day(2026, 3, 7);
        auto first = writeCache(store, day, u"libra"_s, buildEditorialForecast(u"libra"_s, day),
                                QDateTime(day, QTime(9, 0)));
        // Started before the first write is awaited, so neither may drop what the other has noted.
        auto second = writeCache(store, day, u"aries"_s, buildEditorialForecast(u"aries"_s, day),
                                 QDateTime(day, QTime(9, 0)));
        waitForTask(std::move(first));
        waitForTask(std::move(second));
        QCOMPARE(storedForecastKeys(data).size(), 2);
        // Eight days later both entries are too old. If one of the two writes had been forgotten,
        // its key would still be in the file next to the one for leo.
        writeDay(store, day.addDays(8), u"leo"_s);
        QCOMPARE(storedForecastKeys(data),
                 QStringList{cacheKey(dateKeyOf(day.addDays(8)), u"leo"_s)});
    }

    void writtenEntryReadsBack() {
        TempDataDir data;
        const auto store = data.openSettings();
        const NetvaneDailyHoroscope record = buildEditorialForecast(u"libra"_s, {2026, 3, 7});
        waitForTask(writeCache(store, {2026, 3, 7}, u"libra"_s, record,
                               QDateTime(QDate(2026, 3, 7), QTime(8, 15, 2, 123))));
        const QString text = store->text(u"mirava_daily_content_2026-03-07_libra"_s).value();
        // Pins the stored form: updated_at comes first, and its 123 milliseconds are written with
        // six digits, as .123000. The message prints the stored text if the check fails.
        QVERIFY2(
            text.startsWith(u"{\"updated_at\":\"2026-03-07T08:15:02.123000\",\"forecast\":{"_s),
            qPrintable(text));
        const auto read = readCache(*data.openSettings(), u"2026-03-07"_s, u"libra"_s);
        QVERIFY(read);
        QVERIFY(*read == record);
        // The same day with another sign, or the same sign on another day, must find nothing
        // instead of the nearest entry.
        QVERIFY(!readCache(*store, u"2026-03-07"_s, u"aries"_s));
        QVERIFY(!readCache(*store, u"2026-03-08"_s, u"libra"_s));
    }

private:
    // Kept out of the private slots, because Qt Test would treat a slot there as a test.
    static QString dateKeyOf(QDate day) { return day.toString(Qt::ISODate); }
};

QTEST_GUILESS_MAIN(TestForecastCache)
#include "tst_forecast_cache.moc"
