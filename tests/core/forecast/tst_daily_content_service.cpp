/*
 * Tests how the daily forecast for a sign and a day is resolved. The service is asked first; an
 * answer that passes the checks gets locally computed lunar fields and is stored under a key made
 * of day and sign. If the request, the checks or the storing fail, the entry stored for that day
 * and sign is used, and failing that a forecast composed on the device. A local HTTPS server plays
 * the service, the clock is fixed and the store is a real file in a temporary folder. The
 * envelope's status text tells which way was taken.
 */
#include "forecast/daily_content_service.h"
#include "forecast/editorial_forecast.h"
#include "forecast/forecast_cache.h"
#include "forecast/lunar_calendar.h"
#include "platform/settings_store.h"
#include "support/fake_clock.h"
#include "support/local_https_server.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace mirava;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using CacheEntries = QMap<QString, QString>;

namespace {

// The three constants describe the same day and have to change together, as do the literal dates
// and the moon phase expected further down.
const QDate today(2026, 3, 7);
const QString todayKey = u"2026-03-07"_s;
const QString todayLibraKey = u"mirava_daily_content_2026-03-07_libra"_s;
constexpr RequestLimits testLimits{2s, 2s};

QDateTime morning() {
    // The milliseconds are there on purpose: they show up in the time stamp of the stored entry.
    return QDateTime(today, QTime(8, 15, 2, 123));
}

// A complete answer of the service for `date` and `sign`, with lunar fields
// the device must replace.
Json serviceAnswer(const QString& date = todayKey, const QString& sign = u"libra"_s) {
    Json answer = Json::parse(R"({
      "sign_title": "Весы", "symbol": "♎", "lunar_phase": "Фаза сервиса",
      "overview": "Обзор дня", "work": "Дела", "money": "Деньги", "love": "Любовь",
      "advice": "Совет", "color": "Синий", "number": 4,
      "tarot": {"title": "Звезда", "meaning": "Смысл", "focus": "Фокус", "action": "Шаг",
                "question": "Вопрос?"},
      "energy": 64, "energy_reason": "Причина", "mood_title": "Настроение",
      "mood_detail": "Подробно", "affirmation": "Я спокойна", "lunar_guidance": "Совет сервиса",
      "color_meaning": "Смысл цвета", "number_meaning": "Смысл числа",
      "disclaimer": "Развлекательный прогноз сервиса"
    })");
    // Set apart from the fixed text so that a row can ask for an answer with the wrong day or
    // sign.
    answer["date"] = date.toStdString();
    answer["sign"] = sign.toStdString();
    return answer;
}

QByteArray bodyOf(const Json& answer) {
    return QByteArray::fromStdString(answer.dump());
}

// Takes a callable that edits a fresh valid answer, so a row differs from the valid case by just
// the change it names.
template <typename Change> QByteArray changedAnswer(Change change) {
    Json answer = serviceAnswer();
    change(answer);
    return bodyOf(answer);
}

// A cache entry as the application writes it.
QString cacheText(const NetvaneDailyHoroscope& record) {
    // Json is the ordered variant, which keeps keys in order of insertion. The entry is compared
    // as text later, so the order of these assignments matters.
    Json entry = Json::object();
    // Earlier than morning(), so an entry rewritten by the service run differs from this one in
    // its time as well.
    entry["updated_at"] = "2026-03-07T06:00:00.000000";
    entry["forecast"] = record.toJson();
    return QString::fromStdString(entry.dump());
}

NetvaneDailyHoroscope storedRecord(const QString& date, const QString& sign) {
    NetvaneDailyHoroscope record = NetvaneDailyHoroscope::fromJson(serviceAnswer(date, sign));
    // Differs from the overview the server sends, so a forecast from the cache can't be mistaken
    // for one from the service.
    record.overview = u"Сохранённый обзор"_s;
    return record;
}

// An origin where nothing listens: connecting is refused at once.
QString refusingOrigin() {
    QTcpServer probe;
    // Without a port argument the system picks a free one. Closing the probe leaves a port number
    // with no listener behind it.
    if (!probe.listen(QHostAddress::LocalHost))
        qFatal("no free port");
    const quint16 port = probe.serverPort();
    probe.close();
    return u"https://127.0.0.1:%1"_s.arg(port);
}

// Where the forecast is expected to come from, in the order in which the service tries the
// sources.
enum class Source { Service, Cache, Composed };

} // namespace

// Stands outside the unnamed namespace because the macro has to be at global scope.
Q_DECLARE_METATYPE(Source)

class TestDailyContentService : public QObject {
    Q_OBJECT
private slots:
    void resolvesFromServiceCacheOrDevice_data() {
        QTest::addColumn<int>("httpStatus"); // 0: the service can't be reached
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<CacheEntries>("cache");
        QTest::addColumn<Source>("source");

        const QByteArray valid = bodyOf(serviceAnswer());
        const CacheEntries todays{{todayLibraKey, cacheText(storedRecord(todayKey, u"libra"_s))}};
        // Near misses: the right sign on the day before, and the right day for another sign.
        // Neither may stand in for today's copy.
        const CacheEntries othersOnly{{u"mirava_daily_content_2026-03-06_libra"_s,
                                       cacheText(storedRecord(u"2026-03-06"_s, u"libra"_s))},
                                      {u"mirava_daily_content_2026-03-07_aries"_s,
                                       cacheText(storedRecord(todayKey, u"aries"_s))}};
        QTest::newRow("valid answer") << 200 << valid << 0 << CacheEntries() << Source::Service;
        QTest::newRow("valid answer replaces today's copy")
            << 200 << valid << 0 << todays << Source::Service;
        QTest::newRow("service down, today's copy")
            << 0 << QByteArray() << 0 << todays << Source::Cache;
        // The status decides: an error answer is not used, and the stored copy takes over as if
        // the service were down.
        QTest::newRow("service error, today's copy")
            << 503 << "{\"detail\": \"busy\"}"_ba << 0 << todays << Source::Cache;
        QTest::newRow("invalid JSON, today's copy")
            << 200 << "<html>"_ba << 0 << todays << Source::Cache;
        // The body is valid, so the delay alone sends this row to the cache.
        QTest::newRow("answer too slow, today's copy")
            << 200 << valid << 3000 << todays << Source::Cache;
        QTest::newRow("service down, nothing stored")
            << 0 << QByteArray() << 0 << CacheEntries() << Source::Composed;
        QTest::newRow("service down, yesterday's or another sign's copy only")
            << 0 << QByteArray() << 0 << othersOnly << Source::Composed;
        // The answer is complete and well formed, but its date is not the requested day, so it is
        // refused like a failed request.
        QTest::newRow("answer for the previous day")
            << 200 << bodyOf(serviceAnswer(u"2026-03-06"_s)) << 0 << CacheEntries()
            << Source::Composed;
        QTest::newRow("answer for the previous day, today's copy")
            << 200 << bodyOf(serviceAnswer(u"2026-03-06"_s)) << 0 << todays << Source::Cache;
        QTest::newRow("answer for another sign")
            << 200 << bodyOf(serviceAnswer(todayKey, u"aries"_s)) << 0 << CacheEntries()
            << Source::Composed;
        // The values 0 and 10 lie just outside what is accepted for the number, while the plain
        // answer's 4 passes.
        QTest::newRow("number 0") << 200 << changedAnswer([](Json& a) { a["number"] = 0; }) << 0
                                  << CacheEntries() << Source::Composed;
        QTest::newRow("number 10") << 200 << changedAnswer([](Json& a) { a["number"] = 10; }) << 0
                                   << CacheEntries() << Source::Composed;
        // The same check for energy: 0 and 101 are refused, the plain answer's 64 passes.
        QTest::newRow("energy 0") << 200 << changedAnswer([](Json& a) { a["energy"] = 0; }) << 0
                                  << CacheEntries() << Source::Composed;
        QTest::newRow("energy 101") << 200 << changedAnswer([](Json& a) { a["energy"] = 101; }) << 0
                                    << CacheEntries() << Source::Composed;
        QTest::newRow("energy missing") << 200 << changedAnswer([](Json& a) { a.erase("energy"); })
                                        << 0 << CacheEntries() << Source::Composed;
        // A fraction is accepted where text is not: 7.9 is still a JSON number within the range,
        // while "7" in the next row has the wrong type.
        QTest::newRow("number 7.9") << 200 << changedAnswer([](Json& a) { a["number"] = 7.9; }) << 0
                                    << CacheEntries() << Source::Service;
        QTest::newRow("number as text") << 200 << changedAnswer([](Json& a) { a["number"] = "7"; })
                                        << 0 << CacheEntries() << Source::Composed;
        // These two fields are optional, unlike energy above, whose absence makes the whole answer
        // unusable.
        QTest::newRow("without symbol and disclaimer") << 200 << changedAnswer([](Json& a) {
            a.erase("symbol");
            a.erase("disclaimer");
        }) << 0 << CacheEntries() << Source::Service;
        // The list holds plausible texts, but the card has to be an object with named fields.
        QTest::newRow("tarot as a list") << 200 << changedAnswer([](Json& a) {
            a["tarot"] = Json::array({"Звезда", "Смысл", "Фокус"});
        }) << 0 << CacheEntries() << Source::Composed;
        // Text made of white space alone counts as missing.
        QTest::newRow("blank overview")
            << 200 << changedAnswer([](Json& a) { a["overview"] = " \n "; }) << 0 << CacheEntries()
            << Source::Composed;
        // Cut off in the middle, as JSON it can't be parsed. A damaged copy leads to the composed
        // forecast, not to an error.
        QTest::newRow("damaged copy: not JSON")
            << 0 << QByteArray() << 0 << CacheEntries{{todayLibraKey, u"{\"updated_at\":"_s}}
            << Source::Composed;
        QTest::newRow("damaged copy: forecast a list")
            << 0 << QByteArray() << 0
            << CacheEntries{{todayLibraKey, u"{\"updated_at\":\"x\",\"forecast\":[1]}"_s}}
            << Source::Composed;
        QTest::newRow("damaged copy: incomplete record")
            << 0 << QByteArray() << 0
            << CacheEntries{{todayLibraKey, u"{\"forecast\":{\"date\":\"2026-03-07\","
                                            u"\"sign\":\"libra\"}}"_s}}
            << Source::Composed;
        // The replacement relies on dump() writing no space after the colon. With another layout
        // it would find nothing, the copy would stay valid and the row would end in the cache.
        QTest::newRow("damaged copy: number as text")
            << 0 << QByteArray() << 0
            << CacheEntries{{todayLibraKey, QString(cacheText(storedRecord(todayKey, u"libra"_s)))
                                                .replace(u"\"number\":4"_s, u"\"number\":\"4\""_s)}}
            << Source::Composed;
        // An unreadable entry does not stand in the way of storing a new one under the same key.
        QTest::newRow("damaged copy overwritten by a valid answer")
            << 200 << valid << 0 << CacheEntries{{todayLibraKey, u"not json"_s}} << Source::Service;
    }

    void resolvesFromServiceCacheOrDevice() {
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, body);
        QFETCH(int, delayMs);
        QFETCH(CacheEntries, cache);
        QFETCH(Source, source);

        LocalHttpsServer server;
        // The handler captures the row's values by reference. They are locals of this function and
        // are still there while resolve() is being waited for.
        server.setFallback([&](const ReceivedRequest&) {
            return CannedResponse{httpStatus, body, {}, std::chrono::milliseconds(delayMs)};
        });
        ServiceConfig config = server.serviceConfig();
        // For status 0 the server still runs, but the client is sent to a port that refuses the
        // connection.
        if (httpStatus == 0)
            config.origin = refusingOrigin();
        TempDataDir data;
        const auto store = data.openSettings();
        // Each write is waited for, so the entries are in place before resolve() looks for them.
        for (auto it = cache.cbegin(); it != cache.cend(); ++it)
            waitForTask(store->setText(it.key(), it.value()));
        auto clock = std::make_shared<FakeClock>(morning());

        // The slow row's 3000 ms exceed both limits, so its request fails whichever of them
        // applies.
        const DailyContentService service(NetvaneApi(config, {2s, 500ms}), clock);
        const DailyContentEnvelope envelope =
            waitForTask(service.resolve(morning(), store, u"libra"_s));

        switch (source) {
        case Source::Service: {
            QCOMPARE(envelope.status, u"Прогноз обновлён сегодня"_s);
            // The expectation is built from the body that was sent, so it also covers the rows
            // with optional fields left out or a fractional number. The lunar fields are then set
            // as the device sets them.
            NetvaneDailyHoroscope expected =
                NetvaneDailyHoroscope::fromJson(Json::parse(body.toStdString()));
            expected.lunarPhase = lunarPhaseFor(today);
            expected.lunarGuidance = lunarGuidanceFor(today);
            QVERIFY(envelope.forecast == expected);
            // The comparison above uses the same lunar functions as the service does, so this
            // literal checks the phase independently.
            QCOMPARE(envelope.forecast.lunarPhase, u"Убывающая Луна"_s);
            Json entry = Json::object();
            // The local time of morning(), with its 123 ms padded to six decimals and no zone
            // suffix.
            entry["updated_at"] = "2026-03-07T08:15:02.123000";
            entry["forecast"] = expected.toJson();
            // An exact text comparison, so the order of the keys and the compact layout are part
            // of what is stored.
            QCOMPARE(store->text(todayLibraKey), QString::fromStdString(entry.dump()));
            break;
        }
        case Source::Cache: {
            QCOMPARE(envelope.status, u"Показываем сохранённую подборку за сегодня"_s);
            NetvaneDailyHoroscope expected = storedRecord(todayKey, u"libra"_s);
            // A stored copy gets its lunar fields replaced too when it is read. The entry in the
            // store keeps the old ones, as the loop after the switch checks.
            expected.lunarPhase = lunarPhaseFor(today);
            expected.lunarGuidance = lunarGuidanceFor(today);
            QVERIFY(envelope.forecast == expected);
            break;
        }
        case Source::Composed:
            QCOMPARE(envelope.status, u"Сегодняшняя подборка загрузилась не полностью. Нажмите, "
                                      u"чтобы обновить."_s);
            QVERIFY(envelope.forecast == buildEditorialForecast(u"libra"_s, today));
            // A composed forecast is not stored, so it can't pass for a copy from the service
            // later. Rows with a damaged entry under this key are left to the loop below.
            if (!cache.contains(todayLibraKey))
                QVERIFY(!store->contains(todayLibraKey));
            break;
        }
        if (source != Source::Service) {
            // Entries are neither repaired nor removed when the fetch fails.
            for (auto it = cache.cbegin(); it != cache.cend(); ++it)
                QCOMPARE(store->text(it.key()), it.value());
        }
        // The entries on disk are the ones in memory.
        const auto reopened = data.openSettings();
        QCOMPARE(reopened->text(todayLibraKey), store->text(todayLibraKey));
    }

    // The sign travels as one path segment, the day as query "date"; the
    // installation ID is not sent.
    void requestNamesSignAndDay_data() {
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("target");
        QTest::newRow("libra") << u"libra"_s << u"/api/mirava/horoscope/libra?date=2026-03-07"_s;
        // Unescaped, the slash would add a path segment, the question mark would begin the query
        // and the hash sign would cut off the rest.
        QTest::newRow("path characters")
            << u"a/b?c#d"_s << u"/api/mirava/horoscope/a%2Fb%3Fc%23d?date=2026-03-07"_s;
        // Three dots are an ordinary segment, unlike one or two, and are sent unchanged.
        QTest::newRow("three dots") << u"..."_s << u"/api/mirava/horoscope/...?date=2026-03-07"_s;
        // The letters are sent as percent-encoded UTF-8, two bytes each: «в» becomes %D0%B2.
        QTest::newRow("cyrillic")
            << u"весы"_s << u"/api/mirava/horoscope/%D0%B2%D0%B5%D1%81%D1%8B?date=2026-03-07"_s;
    }
    void requestNamesSignAndDay() {
        QFETCH(QString, sign);
        QFETCH(QString, target);
        LocalHttpsServer server;
        server.setFallback([&](const ReceivedRequest&) {
            // The answer repeats the requested sign, since an answer for another sign would be
            // refused and the status below would differ.
            return CannedResponse{200, bodyOf(serviceAnswer(todayKey, sign)), {}, {}};
        });
        TempDataDir data;
        const DailyContentService service(NetvaneApi(server.serviceConfig(u"token-1"_s)),
                                          std::make_shared<FakeClock>(morning()));
        const DailyContentEnvelope envelope = waitForTask(
            service.resolve(QDateTime(today, QTime(23, 59, 59)), data.openSettings(), sign));
        QCOMPARE(envelope.status, u"Прогноз обновлён сегодня"_s);
        // One resolve() makes one request, so an accepted answer is not fetched again.
        QCOMPARE(server.requests().size(), 1);
        const ReceivedRequest& request = server.requests().first();
        QCOMPARE(request.method, "GET"_ba);
        QCOMPARE(request.target(), target);
        QCOMPARE(request.header("authorization"), "Bearer token-1"_ba);
        QVERIFY(!request.hasHeader("X-Mirava-Installation-ID"));
    }

    // No request leaves the forecast path: a dot-segment sign id is not
    // sent, and the composed forecast takes its place.
    void dotSegmentSignIsNotRequested_data() {
        // A URL resolver drops "." and lets ".." remove the segment before it, so either would
        // lead to another path.
        QTest::addColumn<QString>("sign");
        QTest::newRow(".") << u"."_s;
        QTest::newRow("..") << u".."_s;
    }
    void dotSegmentSignIsNotRequested() {
        QFETCH(QString, sign);
        LocalHttpsServer server;
        // The server would give a valid answer if asked, so the composed status can't come from a
        // failed request.
        server.setFallback([&](const ReceivedRequest&) {
            return CannedResponse{200, bodyOf(serviceAnswer(todayKey, sign)), {}, {}};
        });
        TempDataDir data;
        const DailyContentService service(NetvaneApi(server.serviceConfig(), testLimits),
                                          std::make_shared<FakeClock>(morning()));
        const DailyContentEnvelope envelope =
            waitForTask(service.resolve(morning(), data.openSettings(), sign));
        QCOMPARE(envelope.status, u"Сегодняшняя подборка загрузилась не полностью. Нажмите, "
                                  u"чтобы обновить."_s);
        QVERIFY(server.requests().isEmpty());
    }

    // The settings file's folder is replaced by a regular file, so the save
    // fails for real. The store keeps the new entry in memory, and that is
    // the copy of the day the fall-back finds.
    void failedCacheWriteFallsBack() {
        LocalHttpsServer server;
        server.setFallback([](const ReceivedRequest&) {
            return CannedResponse{200, bodyOf(serviceAnswer()), {}, {}};
        });
        TempDataDir data;
        const QString folder = data.filePath(u"profile"_s);
        const auto store = waitForTask(SettingsStore::open(folder + u"/settings.json"_s));
        // A first successful save creates the folder, so there is something to rename, and shows
        // that the store works until then.
        waitForTask(store->setText(u"mirava_name"_s, u"Анна"_s));
        // Moving the folder away frees its name for the file. The store keeps using the old path
        // and fails at its next save.
        QVERIFY(QDir().rename(folder, folder + u"-away"_s));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        const DailyContentService service(NetvaneApi(server.serviceConfig(), testLimits),
                                          std::make_shared<FakeClock>(morning()));
        const DailyContentEnvelope envelope =
            waitForTask(service.resolve(morning(), store, u"libra"_s));
        // The service did answer, but storing the answer failed, and that counts as a failed
        // fetch: the status is the one for a stored copy.
        QCOMPARE(envelope.status, u"Показываем сохранённую подборку за сегодня"_s);
        // The content is nevertheless the fresh answer, since nothing else was stored for this
        // day.
        QVERIFY(envelope.forecast ==
                withAccurateMoon(NetvaneDailyHoroscope::fromJson(serviceAnswer()), today));
    }

    void withAccurateMoonReplacesOnlyLunarFields() {
        const NetvaneDailyHoroscope original = NetvaneDailyHoroscope::fromJson(serviceAnswer());
        // A date of its own, with a full moon, so the phase differs from both the answer's text
        // and the phase on the day used elsewhere.
        const NetvaneDailyHoroscope replaced = withAccurateMoon(original, {2024, 4, 23});
        QCOMPARE(replaced.lunarPhase, u"Полнолуние"_s);
        QCOMPARE(replaced.lunarGuidance, lunarGuidanceFor({2024, 4, 23}));
        // With the two lunar fields put back the record has to equal the original, which shows
        // that no other field was touched.
        NetvaneDailyHoroscope restored = replaced;
        restored.lunarPhase = original.lunarPhase;
        restored.lunarGuidance = original.lunarGuidance;
        QVERIFY(restored == original);
    }
};

// The macro creates a QCoreApplication, whose event loop the server, the requests and
// waitForTask() need. No window system is involved.
QTEST_GUILESS_MAIN(TestDailyContentService)
#include "tst_daily_content_service.moc"
