/*
 * Checks what the chat client sends to the service and how answers and failures turn into the text
 * a user would read. Most cases go through outcome(), which runs one reply() to its end and
 * returns either the reply or the failure message, so a table row needs just one expected string.
 * Canned answers come from a local HTTPS server, while status faults and the daily limit come from
 * a reference service process. Time limits and a default configuration are covered as well, and
 * the closing step waits for requests still in flight.
 */
#include "companion/companion_failure_message.h"
#include "companion/mirava_companion_api.h"
#include "net/request_errors.h"
#include "net/requests_in_flight.h"
#include "support/blackhole_server.h"
#include "support/local_https_server.h"
#include "support/patience.h"
#include "support/reference_service_process.h"
#include "support/wait_for_task.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace mirava;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The two names are Cyrillic, so the body check also shows that text travels as UTF-8.
// cycleEnabled and cycleConfigured differ on purpose of the check: if the two were swapped in the
// body, the comparison would notice.
CompanionFacts sampleFacts() {
    CompanionFacts facts;
    facts.installationId = u"install-7"_s;
    facts.userName = u"Ольга"_s;
    facts.assistantName = u"Анна"_s;
    facts.assistantGender = u"female"_s;
    facts.birthday = u"1994-10-02"_s;
    facts.sign = u"libra"_s;
    facts.cycleEnabled = true;
    facts.cycleConfigured = false;
    facts.journalEnabled = true;
    facts.journalStarted = true;
    return facts;
}

// `count` messages alternating user and assistant, ending with the user's.
QList<MiravaChatMessage> conversationOf(int count) {
    QList<MiravaChatMessage> messages;
    // Counting down ties the role to the end of the list: the last message has i = 1 and is
    // therefore the user's whatever the count. The text counts up instead. With count 30 the first
    // message has i = 30, belongs to the assistant and carries number 1, and the last carries
    // number 30.
    for (int i = count; i >= 1; --i) {
        const QString text = u"Сообщение %1"_s.arg(count - i + 1);
        messages.append(i % 2 == 1 ? MiravaChatMessage::user(text)
                                   : MiravaChatMessage::assistant(text));
    }
    return messages;
}

// The failure message the screen would show for the reply's failure, or the
// reply itself prefixed with "reply:".
QString outcome(const MiravaCompanionApi& api, QList<MiravaChatMessage> conversation) {
    // The call to reply() sits inside the try together with the wait, so a failure thrown at
    // either point ends as a message. The prefix keeps a reply from being mistaken for a failure
    // text.
    try {
        return u"reply:"_s + waitForTask(api.reply(sampleFacts(), std::move(conversation)));
    } catch (const std::exception& error) {
        return companionFailureMessage(error);
    }
}

// The kind goes into the sentence unchanged, so "timeout", "format" and "network" are told apart
// by that one word. It has to be Latin-1, because QLatin1StringView reads it byte by byte.
QString noConnection(const char* kind) {
    return u"Нет связи с сервером: "_s + QLatin1StringView(kind) + u"."_s;
}

} // namespace

class TestCompanionApi : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after the last test function. Requests given up by a time limit may still
    // be winding down, and the test fails if they have not ended within the patience limit.
    void cleanupTestCase() {
        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(mirava::test::patienceMs)));
    }

    void requestCarriesFactsAndRecentMessages_data() {
        QTest::addColumn<int>("conversationLength");
        QTest::addColumn<int>("firstSent"); // number of the first message sent
        QTest::newRow("one message") << 1 << 1;
        QTest::newRow("exactly 24") << 24 << 1;
        // 30 - 24 + 1 = 7, so messages 1 to 6 are left out. Message 7 was built with i = 24 and is
        // the assistant's: the window is cut by count and is not moved to begin with a user
        // message.
        QTest::newRow("30 sends the last 24") << 30 << 7;
    }
    void requestCarriesFactsAndRecentMessages() {
        QFETCH(int, conversationLength);
        QFETCH(int, firstSent);
        LocalHttpsServer server;
        server.route("POST", u"/api/mirava/chat"_s,
                     CannedResponse{200, R"({"reply": "  Я здесь.  "})"});
        const MiravaCompanionApi api(server.serviceConfig(u"secret-token"_s));

        // The canned reply has two spaces on either side, so this also requires the client to trim
        // it.
        QCOMPARE(outcome(api, conversationOf(conversationLength)), u"reply:Я здесь."_s);

        QCOMPARE(server.requests().size(), 1);
        const ReceivedRequest& request = server.requests().first();
        QCOMPARE(request.header("authorization"), QByteArray("Bearer secret-token"));
        QCOMPARE(request.header("content-type"), QByteArray("application/json; charset=utf-8"));
        // The installation id belongs in the body, where it is checked below, and must not be
        // repeated as a header.
        QVERIFY(!request.hasHeader("X-Mirava-Installation-ID"));

        // ordered_json keeps members in the order of the text, whereas plain nlohmann::json would
        // sort them by key. The comparison of member names below depends on that, as it fixes the
        // order as well as the set.
        const auto body = nlohmann::ordered_json::parse(request.body.toStdString());
        QStringList members;
        for (const auto& [key, value] : body.items())
            members.append(QString::fromStdString(key));
        QCOMPARE(members, (QStringList{u"installation_id"_s, u"name"_s, u"assistant_name"_s,
                                       u"assistant_gender"_s, u"birthday"_s, u"sign"_s,
                                       u"cycle_enabled"_s, u"cycle_configured"_s,
                                       u"journal_enabled"_s, u"journal_started"_s, u"messages"_s}));
        QVERIFY(body["installation_id"] == "install-7");
        QCOMPARE(QString::fromStdString(body["name"].get<std::string>()), u"Ольга"_s);
        QVERIFY(body["birthday"] == "1994-10-02");
        QVERIFY(body["cycle_enabled"] == true);
        QVERIFY(body["cycle_configured"] == false);

        const auto& messages = body["messages"];
        // For the 30 message row this is 30 - 7 + 1 = 24. Checking the size with the first and
        // last text shows that the window is the tail of the conversation.
        QCOMPARE(int(messages.size()), conversationLength - firstSent + 1);
        QCOMPARE(QString::fromStdString(messages.front()["content"].get<std::string>()),
                 u"Сообщение %1"_s.arg(firstSent));
        QCOMPARE(QString::fromStdString(messages.back()["content"].get<std::string>()),
                 u"Сообщение %1"_s.arg(conversationLength));
        QVERIFY(messages.back()["role"] == "user");
        QVERIFY(messages.back().begin().key() == "role");
    }

    // The reference service checks the body as the application must send it.
    void referenceServiceAnswersThenEnforcesItsDailyLimit() {
        // Both calls must reach the same process, since the first one uses up the allowance of one
        // message and the second is then refused.
        const ReferenceServiceProcess service({u"--chat-daily-limit"_s, u"1"_s});
        const MiravaCompanionApi api(service.serviceConfig());
        const QString first = outcome(api, conversationOf(30));
        // The reply has to contain the assistant name from sampleFacts(), which shows that the
        // service read the facts and not just the messages.
        QVERIFY2(first.startsWith(u"reply:"_s) && first.contains(u"Анна"_s), qPrintable(first));
        QCOMPARE(outcome(api, conversationOf(1)),
                 u"Дневной лимит сообщений на сегодня исчерпан."_s);
    }

    void statusDecidesTheMessage_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        // A usable reply does not make up for the status: 201 is reported as a server error with
        // the number in its code, just as 500 is.
        QTest::newRow("201 with a reply") << uR"(chat=status:201:{"reply":"Привет"})"_s
                                          << u"Ошибка сервера (chat_201). Попробуйте ещё раз."_s;
        QTest::newRow("429") << u"chat=status:429"_s
                             << u"Дневной лимит сообщений на сегодня исчерпан."_s;
        QTest::newRow("503") << u"chat=status:503"_s
                             << u"Ассистент временно недоступен. Попробуйте позже."_s;
        QTest::newRow("401") << u"chat=status:401"_s
                             << u"Версия Mirava устарела. Установите обновление."_s;
        QTest::newRow("404") << u"chat=status:404"_s
                             << u"Сервер чата ещё не подключён к приложению."_s;
        QTest::newRow("500") << u"chat=status:500"_s
                             << u"Ошибка сервера (chat_500). Попробуйте ещё раз."_s;
        // Here it is the body that cannot be read, so the message is the connection one with kind
        // "format" and names no status.
        QTest::newRow("not JSON") << u"chat=not-json"_s << noConnection("format");
        QTest::newRow("not UTF-8") << u"chat=not-utf8"_s << noConnection("format");
    }
    void statusDecidesTheMessage() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        const ReferenceServiceProcess service({u"--fault"_s, fault});
        QCOMPARE(outcome(MiravaCompanionApi(service.serviceConfig()), conversationOf(1)), message);
    }

    void unusableReplyIsAFormatFailure_data() {
        QTest::addColumn<QByteArray>("body");
        // The reply is only whitespace, with \n and \t as JSON escapes, so it parses and becomes
        // empty once trimmed.
        QTest::newRow("blank reply") << QByteArray(R"({"reply": " \n\t "})");
        QTest::newRow("null reply") << QByteArray(R"({"reply": null})");
        QTest::newRow("no reply") << QByteArray(R"({"answer": "Привет"})");
        QTest::newRow("a list") << QByteArray(R"(["Привет"])");
        // Numbers are refused as a reply, unlike in the stored history, where a number as content
        // is kept as text.
        QTest::newRow("number reply") << QByteArray(R"({"reply": 5})");
        QTest::newRow("true reply") << QByteArray(R"({"reply": true})");
        QTest::newRow("object reply") << QByteArray(R"({"reply": {"text": "Привет"}})");
        QTest::newRow("list reply") << QByteArray(R"({"reply": ["Привет"]})");
        // An ordinary literal is needed for the byte escapes. 0xC3 opens a two-byte UTF-8 sequence
        // and 0x28 cannot continue it, so the body is invalid although its JSON punctuation is
        // intact.
        QTest::newRow("bad UTF-8") << QByteArray("{\"reply\": \"\xC3\x28\"}");
    }
    void unusableReplyIsAFormatFailure() {
        QFETCH(QByteArray, body);
        LocalHttpsServer server;
        server.route("POST", u"/api/mirava/chat"_s, CannedResponse{200, body});
        const MiravaCompanionApi api(server.serviceConfig());
        QCOMPARE(outcome(api, conversationOf(1)), noConnection("format"));
    }

    // outcome() would show just "format" here, the same as for the other unusable bodies, so this
    // test catches the exception itself to look at its finer name.
    void blankReplyIsNamedEmptyReply() {
        LocalHttpsServer server;
        server.route("POST", u"/api/mirava/chat"_s, CannedResponse{200, R"({"reply": "   "})"});
        const MiravaCompanionApi api(server.serviceConfig());
        try {
            waitForTask(api.reply(sampleFacts(), conversationOf(1)));
            QFAIL("a blank reply was accepted");
        } catch (const FormatError& error) {
            QCOMPARE(error.message(), u"empty_reply"_s);
        }
    }

    void limitsEndTheWaitAsATimeOut_data() {
        QTest::addColumn<bool>("blackHoled");
        QTest::newRow("connect") << true;
        QTest::newRow("response") << false;
    }
    void limitsEndTheWaitAsATimeOut() {
        QFETCH(bool, blackHoled);
        // Both limits are equal, so the expected text is the same whichever of them ends the wait.
        // They stay far below the 60 s delay of the route, so a late answer cannot win.
        const RequestLimits shortLimits{400ms, 400ms};
        LocalHttpsServer server;
        server.route("POST", u"/api/mirava/chat"_s,
                     CannedResponse{200, R"({"reply": "поздно"})", {}, 60s});
        BlackholeServer blackhole;
        ServiceConfig config = server.serviceConfig();
        // Replacing the origin after taking the server's configuration leaves its other settings
        // as they were, so the rows differ just in where the request goes.
        if (blackHoled)
            config.origin = u"https://127.0.0.1:%1"_s.arg(blackhole.port());
        const MiravaCompanionApi api(config, shortLimits);
        QCOMPARE(outcome(api, conversationOf(1)), noConnection("timeout"));
    }

    void unreachableServiceIsANetworkFailure() {
        // A default configuration gives the client no usable service, and the failure still has to
        // arrive as an exception that becomes a "network" message.
        const MiravaCompanionApi offline{ServiceConfig{}};
        QCOMPARE(outcome(offline, conversationOf(1)), noConnection("network"));
    }
};

// A guiless main gives the tests a QCoreApplication and so an event loop, without needing a
// display. The moc include after it is required because the Q_OBJECT class is defined in a source
// file.
QTEST_GUILESS_MAIN(TestCompanionApi)
#include "tst_companion_api.moc"
