/*
 * Tests how DailyLookService builds the catalogue, caches the manifest and picks one look a day.
 * Each test prepares a temporary settings store, points the service at a local HTTPS server, a
 * closed port or no service at all, and then checks the returned looks together with the settings
 * left behind. The settings file is the state that links one start to the next, so several tests
 * open it again to imitate a restart. The stored date and id hold the pick for its day, while the
 * list of seen ids keeps old picks from coming back.
 */
#include "look/bundled_reserve_looks.h"
#include "look/daily_look_manifest.h"
#include "look/daily_look_service.h"
#include "platform/settings_store.h"
#include "support/local_https_server.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUrlQuery>

using namespace mirava;
using namespace std::chrono_literals;

namespace {

const QString manifestPath = QStringLiteral("/mirava/content/daily-looks.json");
const QDateTime july15 = QDateTime(QDate(2026, 7, 15), QTime(8, 15));
// The day of july15 in the form used for both the query and the stored date: the date at midnight
// with a Z, whatever the time of day. 08:15 on 15 July gives 2026-07-15T00:00:00.000Z.
const QString july15Text = QStringLiteral("2026-07-15T00:00:00.000Z");
constexpr RequestLimits testLimits{3s, 3s};

// The key names are UTF-16 character arrays, while the settings store is asked with a QString.
QString key(const char16_t* name) {
    return QString::fromUtf16(name);
}

// A manifest of batch "b1" with published looks of the given ids, their
// pictures on `origin`.
QByteArray manifestWith(const QString& origin, const QStringList& ids) {
    QStringList looks;
    for (const QString& id : ids) {
        // Both arguments are filled in by one arg call, and every %1 takes the id. For id "c1" the
        // picture is <origin>/mirava/content/daily_looks/c1.webp and the title is "Образ c1",
        // which lets a test tell a published look from a reserve look with the same id.
        looks.append(
            QStringLiteral(
                R"({"id":"%1","batch_id":"b1","image_url":"%2/mirava/content/daily_looks/%1.webp","title":"Образ %1","description":"Описание %1","items":["Жакет"]})")
                .arg(id, origin));
    }
    return QStringLiteral(R"({"active_batch_id":"b1","looks":[%1]})")
        .arg(looks.join(u','))
        .toUtf8();
}

// `manifest` with a member the application never reads, `bytes` long.
QByteArray withPadding(const QByteArray& manifest, qsizetype bytes) {
    // The new member takes the place of the opening brace, so the manifest must start with "{" and
    // have at least one member after it. With 3 bytes, {"a":1} becomes {"padding":"xxx","a":1}.
    // The result grows by the padding plus 13 bytes for the member's name and punctuation.
    const QByteArray padding = "{\"padding\":\"" + QByteArray(bytes, 'x') + "\",";
    return padding + manifest.mid(1);
}

QStringList idsOf(const QList<DailyLook>& looks) {
    QStringList ids;
    for (const DailyLook& look : looks) {
        ids.append(look.id);
    }
    return ids;
}

QStringList reserveIds() {
    return idsOf(bundledReserveLooks());
}

// Takes the list by value, so the caller's own list keeps its order. Needed because the seen ids
// are stored sorted, while reserveIds() follows the bundled order.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// A service on the test server's host where nothing listens any more.
ServiceConfig closedService() {
    // The server is destroyed on return and its port closes with it, but the returned
    // configuration still names that port. A request to it therefore fails, while the host in it
    // still matches pictures on the test server's host.
    const LocalHttpsServer server;
    return server.serviceConfig();
}

// A default configuration has no service origin, so the catalogue has to come from the settings
// and the bundled reserve.
ServiceConfig offline() {
    return ServiceConfig{};
}

} // namespace

class TestDailyLookService : public QObject {
    Q_OBJECT
private slots:
    void requestAsksForTheDayWithoutCredentials() {
        LocalHttpsServer server;
        // An empty JSON object is enough here, since the test looks at the request and not at the
        // look that is picked.
        server.route(QByteArrayLiteral("GET"), manifestPath, CannedResponse{200, "{}", {}, {}});
        TempDataDir dir;
        // The configuration does carry a token, so its absence from the headers below shows that
        // the request for the manifest leaves it out.
        const DailyLookService service(server.serviceConfig(QStringLiteral("secret-token")),
                                       testLimits);
        waitForTask(service.resolve(july15, QStringLiteral("install-42"), dir.openSettings()));

        QCOMPARE(server.requests().size(), 1);
        const ReceivedRequest& request = server.requests().first();
        QCOMPARE(request.method, QByteArrayLiteral("GET"));
        QCOMPARE(request.url.path(), manifestPath);
        const QUrlQuery query(request.url);
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 1);
        QCOMPARE(query.queryItemValue(QStringLiteral("day"), QUrl::FullyDecoded), july15Text);
        // Checked on the raw target as well, because the decoded value above would look the same
        // whether or not the colons had been sent as %3A.
        QVERIFY(request.target().contains(QStringLiteral("day=2026-07-15T00%3A00%3A00.000Z")));
        QCOMPARE(request.header("cache-control"), QByteArrayLiteral("no-cache"));
        QVERIFY(!request.hasHeader("authorization"));
        // Looks through all header values, not just the usual ones, so the token or the
        // installation id cannot slip into a header with another name.
        for (const auto& [name, value] : request.headers) {
            QVERIFY2(!value.contains("secret-token") && !value.contains("install-42"),
                     name.constData());
        }
        QVERIFY(!request.target().contains(QStringLiteral("install-42")));
    }

    void downloadedManifestIsCachedAndUsed() {
        LocalHttpsServer server;
        // The middle id is also the id of a bundled reserve look, the other two are not. This one
        // manifest thus covers both a look with a reserve twin and looks without one.
        const QByteArray manifest = manifestWith(
            server.origin(), {QStringLiteral("2026-08-a"), QStringLiteral("2026-07-navy-dawn-05"),
                              QStringLiteral("2026-08-b")});
        server.route(QByteArrayLiteral("GET"), manifestPath, CannedResponse{200, manifest, {}, {}});
        TempDataDir dir;
        const auto settings = dir.openSettings();
        const DailyLookService service(server.serviceConfig(), testLimits);
        const QList<DailyLook> catalogue = waitForTask(service.catalog(settings, july15));

        // Published looks come first, in the order of the manifest, and the reserve looks follow
        // in their own order. The reserve twin of a published look is left out, so an id does not
        // appear twice.
        QStringList expected{QStringLiteral("2026-08-a"), QStringLiteral("2026-07-navy-dawn-05"),
                             QStringLiteral("2026-08-b")};
        for (const QString& id : reserveIds()) {
            if (id != QStringLiteral("2026-07-navy-dawn-05")) {
                expected.append(id);
            }
        }
        QCOMPARE(idsOf(catalogue), expected);
        // For the shared id the two sources are merged: the title comes from the manifest, the
        // asset path from the bundled look.
        QCOMPARE(catalogue[1].title, QStringLiteral("Образ 2026-07-navy-dawn-05"));
        QCOMPARE(catalogue[1].assetPath,
                 QStringLiteral("assets/mirava/daily_looks/navy-dawn.webp"));
        QCOMPARE(catalogue[0].imageUrl,
                 server.origin() + QStringLiteral("/mirava/content/daily_looks/2026-08-a.webp"));
        const std::optional<QString> cached = settings->text(key(daily_look_keys::manifestCache));
        QVERIFY(cached);
        // The cache holds the three published looks without the reserve looks added to the
        // catalogue. The second argument is the host of the test server, where the pictures of
        // these looks are.
        QCOMPARE(idsOf(parseManifest(cached, QStringLiteral("127.0.0.1"))), expected.first(3));
    }

    // The cache keeps what passed the manifest rules, so a large answer
    // leaves a small settings file that an offline start reads back.
    void largeManifestLeavesTheSettingsFileSmall() {
        LocalHttpsServer server;
        // The padding makes the answer more than 200,000 bytes long, yet the settings file must
        // stay below 4096 bytes. That can only hold if the member is dropped before the text is
        // stored.
        const QByteArray manifest =
            withPadding(manifestWith(server.origin(), {QStringLiteral("2026-08-a")}), 200'000);
        server.route(QByteArrayLiteral("GET"), manifestPath, CannedResponse{200, manifest, {}, {}});
        TempDataDir dir;
        const QList<DailyLook> online =
            waitForTask(DailyLookService(server.serviceConfig(), testLimits)
                            .catalog(dir.openSettings(), july15));
        QCOMPARE(online.first().id, QStringLiteral("2026-08-a"));

        QVERIFY2(QFileInfo(dir.settingsFilePath()).size() < 4096,
                 qPrintable(QString::number(QFileInfo(dir.settingsFilePath()).size())));
        // A new service and a store opened again from disk, so the looks can only come from the
        // settings file. The closed port may differ from the one in the picture URLs, and the
        // looks still have to be accepted.
        const QList<DailyLook> offlineStart = waitForTask(
            DailyLookService(closedService(), testLimits).catalog(dir.openSettings(), july15));
        QCOMPARE(offlineStart, online);
    }

    // A settings file of an older version may hold a whole huge answer.
    void oversizedCachedManifestIsNotRead() {
        TempDataDir dir;
        // The manifest is well formed and its picture is on the host that closedService() uses.
        // What sets it apart from a cache that is read is its size of over 2,000,000 bytes.
        const QByteArray manifest = withPadding(
            manifestWith(QStringLiteral("https://127.0.0.1"), {QStringLiteral("2026-08-a")}),
            2'000'000);
        waitForTask(dir.openSettings()->setText(key(daily_look_keys::manifestCache),
                                                QString::fromUtf8(manifest)));
        QCOMPARE(
            waitForTask(
                DailyLookService(closedService(), testLimits).catalog(dir.openSettings(), july15)),
            bundledReserveLooks());
    }

    void brokenManifestWithStatus200ReplacesTheCache() {
        LocalHttpsServer server;
        // Valid JSON of the wrong shape: "looks" is a string where a list belongs. The download
        // itself succeeded, so it counts as the new state of the catalogue, unlike the failures in
        // failedDownloadFallsBackToTheCache.
        server.route(QByteArrayLiteral("GET"), manifestPath,
                     CannedResponse{200, "{\"looks\": \"many\"}", {}, {}});
        TempDataDir dir;
        const auto settings = dir.openSettings();
        waitForTask(settings->setText(
            key(daily_look_keys::manifestCache),
            QString::fromUtf8(manifestWith(server.origin(), {QStringLiteral("old")}))));
        const DailyLookService service(server.serviceConfig(), testLimits);

        // The look "old" from the earlier cache must not show up, which leaves the reserve alone.
        QCOMPARE(idsOf(waitForTask(service.catalog(settings, july15))), reserveIds());
        const std::optional<QString> cached = settings->text(key(daily_look_keys::manifestCache));
        QVERIFY(cached);
        // The cache entry still exists after the broken answer, but no look can be read from it,
        // so a later offline start does not bring "old" back.
        QVERIFY(parseManifest(cached, QStringLiteral("127.0.0.1")).isEmpty());
    }

    void failedDownloadFallsBackToTheCache_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("serverUp");
        QTest::newRow("not found") << 404 << QByteArrayLiteral("{}") << 0 << true;
        QTest::newRow("server error") << 500 << QByteArrayLiteral("{}") << 0 << true;
        QTest::newRow("not modified") << 304 << QByteArray() << 0 << true;
        // The byte 0xFF cannot occur in UTF-8, so this body fails to decode even though its status
        // is 200.
        QTest::newRow("invalid UTF-8")
            << 200 << QByteArrayLiteral("{\"active_batch_id\":\"\xff\"}") << 0 << true;
        // The answer is held back for 1500 ms, well past the response limit of 300 ms that the
        // test sets.
        QTest::newRow("answer too late") << 200 << QByteArrayLiteral("{}") << 1500 << true;
        // One byte over the limit, the smallest body that has to be rejected for its size.
        QTest::newRow("answer over the size limit")
            << 200 << QByteArray(smallAnswerMaxBytes + 1, ' ') << 0 << true;
        // The server is destroyed before the request, so the status and the body in this row are
        // never sent.
        QTest::newRow("server down") << 200 << QByteArray() << 0 << false;
    }
    void failedDownloadFallsBackToTheCache() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, delayMs);
        QFETCH(bool, serverUp);
        // Held by pointer so that the "server down" row can destroy it halfway through the test.
        // The configuration and the cached manifest need its origin and are therefore made before
        // that.
        auto server = std::make_unique<LocalHttpsServer>();
        server->route(QByteArrayLiteral("GET"), manifestPath,
                      CannedResponse{status, body, {}, std::chrono::milliseconds(delayMs)});
        const ServiceConfig config = server->serviceConfig();
        const QString cached = QString::fromUtf8(
            manifestWith(server->origin(), {QStringLiteral("c1"), QStringLiteral("c2")}));
        if (!serverUp) {
            server.reset();
        }
        TempDataDir dir;
        const auto settings = dir.openSettings();
        waitForTask(settings->setText(key(daily_look_keys::manifestCache), cached));

        const DailyLookService service(config, RequestLimits{3s, 300ms});
        const QList<DailyLook> catalogue = waitForTask(service.catalog(settings, july15));
        // The cached looks take the place of the published ones, ahead of the whole reserve, since
        // neither "c1" nor "c2" has a reserve twin.
        QCOMPARE(idsOf(catalogue),
                 QStringList({QStringLiteral("c1"), QStringLiteral("c2")}) + reserveIds());
        // The text must be exactly the one written above. A failed download neither clears the
        // cache nor stores it again in another form.
        QCOMPARE(settings->text(key(daily_look_keys::manifestCache)), cached);
    }

    void noNetworkAndNoCacheGivesTheReserve() {
        TempDataDir dir;
        const auto settings = dir.openSettings();
        const DailyLookService service(offline());
        QCOMPARE(waitForTask(service.catalog(settings, july15)), bundledReserveLooks());
        // With nothing downloaded there is nothing to cache, and the reserve looks are not written
        // in place of a manifest.
        QVERIFY(!settings->contains(key(daily_look_keys::manifestCache)));
    }

    // The day's published look, picked while the service answered, stays the
    // look of every later start that day: with the service unreachable and
    // with no service set up at all, the stored catalogue gives it, not the
    // reserve look that shares its id.
    void laterStartWithoutServiceKeepsThePublishedLook_data() {
        QTest::addColumn<bool>("serviceSetUp");
        QTest::addColumn<bool>("storedOnly");
        QTest::newRow("service unreachable") << true << false;
        QTest::newRow("no service set up") << false << false;
        QTest::newRow("no service set up, shown before the answer") << false << true;
    }
    void laterStartWithoutServiceKeepsThePublishedLook() {
        QFETCH(bool, serviceSetUp);
        QFETCH(bool, storedOnly);
        // The manifest publishes a look under the id of a bundled one, so the catalogue could show
        // either of them and the test can tell which one it was.
        const QString sharedId = reserveIds().first();
        TempDataDir dir;
        // Both outlive the block below, which ends the server and the first store. The later start
        // is left with the settings file alone.
        std::optional<DailyLook> published;
        ServiceConfig unreachable;
        {
            LocalHttpsServer server;
            server.route(QByteArrayLiteral("GET"), manifestPath,
                         CannedResponse{200, manifestWith(server.origin(), {sharedId}), {}, {}});
            const DailyLookService service(server.serviceConfig(), testLimits);
            // An installation that has seen every other reserve look gets the
            // published one.
            const auto first = dir.openSettings();
            // mid(1) marks all reserve ids but the first as seen. The shared id is then the one
            // unseen look, so the pick does not depend on the installation id.
            waitForTask(first->setTextList(key(daily_look_keys::seenIds), reserveIds().mid(1)));
            published = waitForTask(service.resolve(july15, QStringLiteral("abc"), first));
            unreachable = server.serviceConfig();
        }
        QVERIFY(published);
        QCOMPARE(published->title, QStringLiteral("Образ ") + sharedId);

        const DailyLookService later(serviceSetUp ? unreachable : offline(), testLimits);
        const auto settings = dir.openSettings();
        // Another time on the same date, so the stored pick is still the pick of the day.
        const QDateTime evening(july15.date(), QTime(21, 0));
        // resolveStored gives its result directly, without a task to wait for, and must agree with
        // what resolve finds for the same settings.
        const std::optional<DailyLook> again =
            storedOnly ? later.resolveStored(evening, QStringLiteral("abc"), *settings)
                       : waitForTask(later.resolve(evening, QStringLiteral("abc"), settings));
        QCOMPARE(again, published);
    }

    void firstDayPicksOnceAndKeepsThePickAllDay() {
        TempDataDir dir;
        const auto settings = dir.openSettings();
        const DailyLookService service(offline());
        const std::optional<DailyLook> first =
            waitForTask(service.resolve(july15, QStringLiteral("abc"), settings));
        QVERIFY(first);
        QVERIFY(reserveIds().contains(first->id));
        // The time of day is dropped from the stored date, which is what lets the start at 22:00
        // below match the pick made at 08:15.
        QCOMPARE(settings->text(key(daily_look_keys::date)), july15Text);
        QCOMPARE(settings->text(key(daily_look_keys::id)), first->id);
        QCOMPARE(settings->textList(key(daily_look_keys::seenIds)), QStringList{first->id});

        // A later start the same day, with a store read back from disk.
        const auto reopened = dir.openSettings();
        const std::optional<DailyLook> again = waitForTask(service.resolve(
            QDateTime(QDate(2026, 7, 15), QTime(22, 0)), QStringLiteral("abc"), reopened));
        QCOMPARE(again, first);
        // Showing the pick again must not add its id to the list a second time.
        QCOMPARE(reopened->textList(key(daily_look_keys::seenIds)), QStringList{first->id});

        // The next day brings another look and the seen list grows, sorted.
        const std::optional<DailyLook> next =
            waitForTask(service.resolve(july15.addDays(1), QStringLiteral("abc"), reopened));
        QVERIFY(next);
        // The first id is in the seen list by now, so the pick of 16 July has to be another one
        // even though the catalogue and the installation id are the same.
        QVERIFY(next->id != first->id);
        QCOMPARE(reopened->text(key(daily_look_keys::date)),
                 QStringLiteral("2026-07-16T00:00:00.000Z"));
        QCOMPARE(reopened->textList(key(daily_look_keys::seenIds)), sorted({first->id, next->id}));
    }

    void storedLookGoneFromTheCatalogueIsReplaced() {
        TempDataDir dir;
        const auto settings = dir.openSettings();
        waitForTask(settings->setText(key(daily_look_keys::date), july15Text));
        // The stored date is today's, so the pick would be kept if its look were still there. The
        // offline service has only the reserve, and this id is not in it.
        waitForTask(settings->setText(key(daily_look_keys::id), QStringLiteral("2026-06-gone")));
        waitForTask(
            settings->setTextList(key(daily_look_keys::seenIds), {QStringLiteral("2026-06-gone")}));
        const DailyLookService service(offline());

        const std::optional<DailyLook> pick =
            waitForTask(service.resolve(july15, QStringLiteral("abc"), settings));
        QVERIFY(pick);
        QVERIFY(reserveIds().contains(pick->id));
        QCOMPARE(settings->text(key(daily_look_keys::id)), pick->id);
        // The id that is gone stays in the seen list next to the new pick, so it would still count
        // as seen if it were published again.
        QCOMPARE(settings->textList(key(daily_look_keys::seenIds)),
                 sorted({QStringLiteral("2026-06-gone"), pick->id}));
    }

    void storedLookOfAnotherDayIsNotReused() {
        TempDataDir dir;
        const auto settings = dir.openSettings();
        const QString yesterdays = reserveIds().first();
        // One day before july15, so the stored id belongs to a day that is over. It is also in the
        // seen list, as after a complete pick, which keeps it from being picked afresh.
        waitForTask(settings->setText(key(daily_look_keys::date),
                                      QStringLiteral("2026-07-14T00:00:00.000Z")));
        waitForTask(settings->setText(key(daily_look_keys::id), yesterdays));
        waitForTask(settings->setTextList(key(daily_look_keys::seenIds), {yesterdays}));
        const DailyLookService service(offline());
        const std::optional<DailyLook> pick =
            waitForTask(service.resolve(july15, QStringLiteral("abc"), settings));
        QVERIFY(pick);
        QVERIFY(pick->id != yesterdays);
    }

    void exhaustedCatalogueGivesNoneAndWritesNothing() {
        TempDataDir dir;
        {
            // The block closes this store before the file is read as raw bytes below.
            const auto settings = dir.openSettings();
            waitForTask(settings->setText(key(daily_look_keys::date),
                                          QStringLiteral("2026-07-14T00:00:00.000Z")));
            waitForTask(settings->setText(key(daily_look_keys::id), reserveIds().last()));
            waitForTask(settings->setTextList(key(daily_look_keys::seenIds), sorted(reserveIds())));
        }
        QFile file(dir.settingsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The whole file is kept for comparison, so a change of any key, or even of the
        // formatting, would show up.
        const QByteArray before = file.readAll();
        file.close();

        const auto settings = dir.openSettings();
        const DailyLookService service(offline());
        // All the reserve ids are seen and the stored pick is from 14 July, so no look is left.
        // The old date must stay, because a new date without a pick would record a day that had no
        // look.
        QCOMPARE(waitForTask(service.resolve(july15, QStringLiteral("abc"), settings)),
                 std::nullopt);
        QCOMPARE(settings->text(key(daily_look_keys::date)),
                 QStringLiteral("2026-07-14T00:00:00.000Z"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void newBatchAfterExhaustionBringsALook() {
        LocalHttpsServer server;
        server.route(
            QByteArrayLiteral("GET"), manifestPath,
            CannedResponse{
                200, manifestWith(server.origin(), {QStringLiteral("2026-09-new")}), {}, {}});
        TempDataDir dir;
        const auto settings = dir.openSettings();
        // The whole reserve is seen but no date or id is stored. The look from the server is
        // therefore the only one that can be picked, and its id joins the list instead of starting
        // a new one.
        waitForTask(settings->setTextList(key(daily_look_keys::seenIds), sorted(reserveIds())));
        const DailyLookService service(server.serviceConfig(), testLimits);
        const std::optional<DailyLook> pick =
            waitForTask(service.resolve(july15, QStringLiteral("abc"), settings));
        QVERIFY(pick);
        QCOMPARE(pick->id, QStringLiteral("2026-09-new"));
        QCOMPARE(settings->textList(key(daily_look_keys::seenIds)),
                 sorted(reserveIds() + QStringList{QStringLiteral("2026-09-new")}));
    }

    // A settings file left by a kill between the writes of an older version:
    // the day and the pick are stored, the seen list lacks the pick. The next
    // start makes the list whole again, and the pick is never shown twice.
    void halfWrittenPickIsRepaired_data() {
        QTest::addColumn<int>("daysLater");
        QTest::addColumn<bool>("withSeenList");
        // The stored date stays 15 July in all the rows. daysLater moves the start, so 0 has to
        // keep the stored pick and 1 has to replace it.
        QTest::newRow("same day, no seen list") << 0 << false;
        QTest::newRow("same day, seen list without the pick") << 0 << true;
        QTest::newRow("next day, no seen list") << 1 << false;
        QTest::newRow("next day, seen list without the pick") << 1 << true;
    }
    void halfWrittenPickIsRepaired() {
        QFETCH(int, daysLater);
        QFETCH(bool, withSeenList);
        const DailyLookService service(offline());
        const QDateTime start = july15.addDays(daysLater);
        // The stored pick is the look a fresh installation would get on the
        // day of the start, so a list that forgot it would bring it back.
        TempDataDir fresh;
        // Asked in a directory of its own, so this trial pick leaves no trace in the settings
        // under test. It depends on the day of the start, hence start and not july15.
        const std::optional<DailyLook> wouldPick =
            waitForTask(service.resolve(start, QStringLiteral("abc"), fresh.openSettings()));
        QVERIFY(wouldPick);
        const QString storedId = wouldPick->id;
        // Any reserve id other than the stored one will do. If the first is the stored pick the
        // last is taken, which needs a reserve of at least two looks.
        const QString otherSeen =
            reserveIds().first() == storedId ? reserveIds().last() : reserveIds().first();

        TempDataDir dir;
        // Written as raw JSON, because a pick made through the service would store the seen list
        // too. %3 becomes either nothing or a further member with its leading comma, so the text
        // is valid JSON in both cases.
        dir.writeSettingsFile(
            QStringLiteral(R"({"mirava_daily_look_date": "%1", "mirava_daily_look_id": "%2"%3})")
                .arg(
                    july15Text, storedId,
                    withSeenList
                        ? QStringLiteral(R"(, "mirava_daily_look_seen_ids": ["%1"])").arg(otherSeen)
                        : QString())
                .toUtf8());
        // The stored pick is expected in the list in all the rows, whether or not the file had a
        // list at all.
        QStringList expectedSeen{storedId};
        if (withSeenList)
            expectedSeen.append(otherSeen);
        {
            const auto settings = dir.openSettings();
            const std::optional<DailyLook> look =
                waitForTask(service.resolve(start, QStringLiteral("abc"), settings));
            QVERIFY(look);
            if (daysLater == 0) {
                QCOMPARE(look->id, storedId);
            } else {
                // Without the repair this would fail, since the stored id is exactly the look that
                // an installation with no memory of it gets on this day.
                QVERIFY(look->id != storedId);
                expectedSeen.append(look->id);
            }
        }
        // Read back from disk, so the repaired list has to have reached the file and not just the
        // open store.
        const auto reopened = dir.openSettings();
        QCOMPARE(reopened->textList(key(daily_look_keys::seenIds)), sorted(expectedSeen));
    }

    void blankInstallationIdPicksLikeTheLocalKey() {
        // Two directories, because in a shared one the second call would return the stored pick of
        // the first, and the ids would not be compared at all.
        TempDataDir blankDir;
        TempDataDir localDir;
        const DailyLookService service(offline());
        // An id made of spaces counts as blank, so it is replaced by the fixed local id that the
        // second call passes openly.
        const auto blank =
            waitForTask(service.resolve(july15, QStringLiteral("  "), blankDir.openSettings()));
        const auto local = waitForTask(service.resolve(
            july15, QStringLiteral("mirava-local-installation"), localDir.openSettings()));
        QVERIFY(blank);
        QCOMPARE(blank, local);
    }
};

QTEST_GUILESS_MAIN(TestDailyLookService)
#include "tst_daily_look_service.moc"
