/*
 * Drives CareerApi against a local HTTPS server and checks both directions of the exchange. A test
 * routes a canned answer, builds the client from that server's configuration, waits for the call
 * and then inspects the recorded request or the parsed result. Failures are told apart by
 * exception type: a status error, a format error, a timeout or a network error. Routes have to be
 * set before the call that needs them, and a request can be read from the server once the task has
 * ended.
 */
#include "career/career_api.h"
#include "career/career_http_error.h"
#include "net/request_errors.h"
#include "support/blackhole_server.h"
#include "support/local_https_server.h"
#include "support/wait_for_task.h"

#include <QTest>
#include <QUrlQuery>

using namespace mirava;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The last two members stay empty; timeLimitsEndAHungRequest fills the fourth with 3s to make its
// answer late.
CannedResponse answer(int status, const QByteArray& body) {
    return {status, body, {}, {}};
}

// Sets the vacancy fields that the draft request sends; the others keep their defaults.
CareerVacancy vacancy(const QString& id, const QString& title, const QString& employer) {
    CareerVacancy result;
    result.id = id;
    result.title = title;
    result.employer = employer;
    return result;
}

} // namespace

// The career client against a real HTTPS server on loopback.
class TestCareerApi : public QObject {
    Q_OBJECT
private slots:
    void searchSendsItsTextEncodedWithoutCredentials() {
        LocalHttpsServer server;
        server.route("GET", u"/api/career/habr/vacancies"_s, answer(200, "{\"items\":[]}"));
        // The configuration carries a token on purpose: without one, a missing authorization
        // header would prove nothing.
        const CareerApi api(server.serviceConfig(u"secret-token"_s));

        waitForTask(api.vacancies(u"Менеджер проектов C++ & Co"_s));

        const ReceivedRequest& request = server.requests().first();
        const QUrlQuery query(request.url);
        // The text holds a space, Cyrillic letters and an ampersand. Left unescaped, the ampersand
        // would cut the text short and start a third query item.
        QCOMPARE(query.queryItemValue(u"text"_s, QUrl::FullyDecoded),
                 u"Менеджер проектов C++ & Co"_s);
        QCOMPARE(query.queryItemValue(u"page"_s), u"1"_s);
        // The two items are text and page, so the query carries no installation either.
        QCOMPARE(query.queryItems().size(), 2);
        QCOMPARE(request.header("accept"), QByteArrayLiteral("application/json"));
        QVERIFY(!request.hasHeader("authorization"));
        QVERIFY(!request.hasHeader("X-Mirava-Installation-ID"));
    }

    void emptySearchTextIsSentToo() {
        LocalHttpsServer server;
        server.route("GET", u"/api/career/habr/vacancies"_s, answer(200, "{}"));
        const CareerApi api(server.serviceConfig());

        QVERIFY(waitForTask(api.vacancies(QString())).isEmpty());

        const QUrlQuery query(server.requests().first().url);
        // queryItemValue() gives an empty string for a missing item as well, so the presence of
        // the item is checked separately.
        QVERIFY(query.hasQueryItem(u"text"_s));
        QCOMPARE(query.queryItemValue(u"text"_s), QString());
    }

    void vacancyItemsAreReadInOrder_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        // A numeric id is read as text, so 7 becomes "7", and the order of the answer is kept.
        QTest::newRow("two objects")
            << QByteArray(R"({"items":[{"id":"b"},{"id":7}]})") << QStringList{u"b"_s, u"7"_s};
        // Elements that are not objects are skipped without failing the list: of four elements one
        // vacancy remains.
        QTest::newRow("text and object: one vacancy")
            << QByteArray(R"({"items":["x",{"id":"a"},null,3]})") << QStringList{u"a"_s};
        // An items value that is null, an object or absent yields an empty list, not a format
        // error.
        QTest::newRow("items null") << QByteArray(R"({"items":null})") << QStringList();
        QTest::newRow("items an object") << QByteArray(R"({"items":{"id":"a"}})") << QStringList();
        QTest::newRow("items missing") << QByteArray(R"({"found":3})") << QStringList();
    }
    void vacancyItemsAreReadInOrder() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        LocalHttpsServer server;
        server.route("GET", u"/api/career/habr/vacancies"_s, answer(200, body));
        const CareerApi api(server.serviceConfig());

        QStringList read;
        for (const CareerVacancy& item : waitForTask(api.vacancies(u"pm"_s)))
            read.append(item.id);
        QCOMPARE(read, ids);
    }

    void accountStatusIsTrueOnlyForJsonTrue_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("connected");
        // Five answers for each of two providers give ten rows; the provider's name keeps the row
        // names distinct.
        for (const QString& path : {u"/api/career/hh/status"_s, u"/api/career/habr/status"_s}) {
            const char* provider = path.contains(u"/hh/") ? "hh" : "habr";
            QTest::addRow("%s true", provider)
                << path << QByteArray(R"({"connected":true})") << true;
            QTest::addRow("%s false", provider)
                << path << QByteArray(R"({"connected":false})") << false;
            // The number 1 and the text "true" must not pass for a linked account; the value has
            // to be a JSON boolean.
            QTest::addRow("%s one", provider) << path << QByteArray(R"({"connected":1})") << false;
            QTest::addRow("%s text", provider)
                << path << QByteArray(R"({"connected":"true"})") << false;
            QTest::addRow("%s missing", provider) << path << QByteArray("{}") << false;
        }
    }
    void accountStatusIsTrueOnlyForJsonTrue() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, connected);
        LocalHttpsServer server;
        server.route("GET", path, answer(200, body));
        const CareerApi api(server.serviceConfig());

        // The routed path also picks the method under test, so a client that mixed up the
        // providers would ask for a path without a route.
        const bool hh = path.contains(u"/hh/");
        QCOMPARE(
            waitForTask(hh ? api.hhConnected(u"inst 1/ä"_s) : api.habrConnected(u"inst 1/ä"_s)),
            connected);

        const ReceivedRequest& request = server.requests().first();
        // The space, the slash and the non-ASCII letter have to survive encoding, or the service
        // would look up another installation.
        QCOMPARE(QUrlQuery(request.url).queryItemValue(u"installation_id"_s, QUrl::FullyDecoded),
                 u"inst 1/ä"_s);
        QVERIFY(!request.hasHeader("X-Mirava-Installation-ID"));
    }

    void draftRequestCarriesVacancyAndFactsInOrder() {
        LocalHttpsServer server;
        // The answer has one known key and one unknown: the unknown one is ignored, and the absent
        // focus is read as an empty string.
        server.route("POST", u"/api/career/applications/draft"_s,
                     answer(200, R"({"cover_letter":"Здравствуйте","extra":1})"));
        const CareerApi api(server.serviceConfig(u"secret-token"_s));

        const ApplicationDraft draft = waitForTask(api.prepareApplication(
            u"Опыт:\nВнедрила CRM"_s, u"inst-7"_s, vacancy(u"42"_s, u"PM"_s, u"Яндекс"_s)));

        QCOMPARE(draft.coverLetter, u"Здравствуйте"_s);
        QCOMPARE(draft.resumeFocus, QString());
        const ReceivedRequest& request = server.requests().first();
        // For a draft the installation travels in the body, unlike in the status requests.
        QCOMPARE(request.url.query(), QString());
        // The comparison is byte for byte, so it fixes the key order, the compact form and
        // unescaped Cyrillic. In the raw literal \n is a backslash and a letter, the JSON escape
        // of the real line break passed in above.
        QCOMPARE(request.body, QStringLiteral(R"({"installation_id":"inst-7","vacancy_id":"42",)"
                                              R"("vacancy_title":"PM","company":"Яндекс",)"
                                              R"("experience":"Опыт:\nВнедрила CRM"})")
                                   .toUtf8());
        QCOMPARE(request.header("content-type"),
                 QByteArrayLiteral("application/json; charset=utf-8"));
        QCOMPARE(request.header("accept"), QByteArrayLiteral("application/json"));
        QVERIFY(!request.hasHeader("authorization"));
        QVERIFY(!request.hasHeader("X-Mirava-Installation-ID"));
    }

    void answersOtherThanAJsonObjectFail_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Names the exception type a row expects, which the test compares in the handler it lands
        // in.
        QTest::addColumn<QString>("kind"); // "http" or "format"
        QTest::addColumn<QString>("message");
        const QString invalid = u"Career API returned invalid JSON"_s;
        const QString malformed = u"Career API returned malformed JSON"_s;
        QTest::newRow("200 empty body") << 200 << QByteArray() << u"format"_s << malformed;
        QTest::newRow("200 broken") << 200 << QByteArray("{\"a\":") << u"format"_s << malformed;
        // A list and a bare string are well-formed JSON, hence the "invalid" message; "malformed"
        // is for bodies that do not parse, the empty one included.
        QTest::newRow("200 list") << 200 << QByteArray("[]") << u"format"_s << invalid;
        QTest::newRow("200 text") << 200 << QByteArray("\"ok\"") << u"format"_s << invalid;
        // One hundred arrays inside an object are correctly closed, so it is the depth alone that
        // gets this body refused.
        QTest::newRow("200 nested too deep")
            << 200 << QByteArray("{\"a\":" + QByteArray(100, '[') + QByteArray(100, ']') + "}")
            << u"format"_s << u"Career API returned JSON nested too deeply"_s;
        QTest::newRow("404 whatever its body says")
            << 404 << QByteArray(R"({"detail":"Вакансия не найдена"})") << u"http"_s
            << u"Career API returned 404"_s;
        // The lone byte E9 is not valid UTF-8. The status has to decide before the body is
        // decoded, or this row would end in a format error.
        QTest::newRow("500 body not UTF-8 is not read")
            << 500 << QByteArray("caf\xe9") << u"http"_s << u"Career API returned 500"_s;
        QTest::newRow("503 empty")
            << 503 << QByteArray() << u"http"_s << u"Career API returned 503"_s;
    }
    void answersOtherThanAJsonObjectFail() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        LocalHttpsServer server;
        server.route("GET", u"/api/career/hh/status"_s, answer(status, body));
        const CareerApi api(server.serviceConfig());
        try {
            waitForTask(api.hhConnected(u"i"_s));
            QFAIL("the answer was accepted");
        } catch (const CareerHttpError& error) {
            // Fails the row if a status error arrives where a format error was expected; the
            // handler below does the reverse.
            QCOMPARE(u"http"_s, kind);
            QCOMPARE(error.message(), message);
            QCOMPARE(error.statusCode(), status);
        } catch (const FormatError& error) {
            QCOMPARE(u"format"_s, kind);
            QCOMPARE(error.message(), message);
        }
    }

    void successBodyThatIsNotUtf8IsAFormatError() {
        LocalHttpsServer server;
        // Apart from the stray byte this is a proper vacancy list, so the encoding is the one
        // reason to refuse it. With status 200 the body is read, unlike in the 500 row above.
        server.route("GET", u"/api/career/habr/vacancies"_s,
                     answer(200, "{\"items\":[{\"id\":\"caf\xe9\"}]}"));
        const CareerApi api(server.serviceConfig());
        QVERIFY_THROWS_EXCEPTION(FormatError, waitForTask(api.vacancies(u"x"_s)));
    }

    void loginAddressesCarryTheInstallation() {
        // Building a login address sends nothing, so no server is needed. The configured token
        // does not appear in the address.
        const CareerApi api(ServiceConfig{u"https://netvane.example"_s, u"tok"_s, {}});
        // The space becomes %20 and the ampersand %26; a bare ampersand would end the installation
        // id after "a b".
        QCOMPARE(api.hhLoginUri(u"a b&c"_s),
                 QUrl(u"https://netvane.example/api/auth/hh/login?installation_id=a%20b%26c"_s));
        QCOMPARE(api.habrLoginUri(u"id-1"_s),
                 QUrl(u"https://netvane.example/api/auth/habr/login?installation_id=id-1"_s));
    }

    void timeLimitsEndAHungRequest() {
        LocalHttpsServer server;
        server.route("GET", u"/api/career/habr/status"_s, CannedResponse{200, "{}", {}, 3s});
        // The limits are connect first, then response. The answer takes 3s, so the 300ms response
        // limit ends the wait, while 5s leaves ample time to connect.
        const CareerApi slowAnswer(server.serviceConfig(), RequestLimits{5s, 300ms});
        try {
            waitForTask(slowAnswer.habrConnected(u"i"_s));
            QFAIL("the response limit did not fire");
        } catch (const TimeoutError& error) {
            QCOMPARE(error.limit(), TimeoutError::Limit::Response);
        }

        const BlackholeServer blackhole;
        // Keeps the rest of the working server's configuration and swaps the origin, so the
        // connection is what fails here.
        ServiceConfig unreachable = server.serviceConfig();
        unreachable.origin = u"https://127.0.0.1:"_s + QString::number(blackhole.port());
        // The limits are reversed: now 300ms bounds the connecting, and the generous response
        // limit cannot be the one that fires.
        const CareerApi hangingConnect(unreachable, RequestLimits{300ms, 5s});
        try {
            waitForTask(hangingConnect.prepareApplication(u"f"_s, u"i"_s, CareerVacancy{}));
            QFAIL("the connect limit did not fire");
        } catch (const TimeoutError& error) {
            QCOMPARE(error.limit(), TimeoutError::Limit::Connect);
        }
    }

    void offlineClientFailsAtOnce() {
        // A default configuration names no service, and the call must then fail with a network
        // error instead of waiting for a limit.
        const CareerApi api(ServiceConfig{});
        QVERIFY_THROWS_EXCEPTION(NetworkError, waitForTask(api.vacancies(u"pm"_s)));
    }
};

QTEST_GUILESS_MAIN(TestCareerApi)
#include "tst_career_api.moc"
