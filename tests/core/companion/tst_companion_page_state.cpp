/*
 * Drives the state behind the chat page from load to clear against an in-memory store, an
 * in-memory clipboard and a local service. Fixture wires these together, scripts the two prompts
 * and records notices, so a test fills the store, loads, acts, and then compares the messages in
 * memory with those stored. Tasks are run to their end with waitForTask(), or started with
 * runDetached() when something must happen while they are pending. Store and clipboard are shared
 * with the state, so they can still be inspected after it is destroyed.
 */
#include "async/detached.h"
#include "companion/companion_history.h"
#include "companion/mirava_companion_page_state.h"
#include "net/requests_in_flight.h"
#include "platform/clipboard.h"
#include "support/local_https_server.h"
#include "support/memory_secure_store.h"
#include "support/patience.h"
#include "support/reference_service_process.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

// The key comes from the history code itself, so values planted by the tests are found by load()
// and a renamed key needs no change here.
const QString historyKey = QString::fromUtf16(companion_history::storeKey);
const QString notKept = u"Разговор не сохранится на этом устройстве."_s;

// Stands in for the system clipboard, so the tests need no GUI and a test can set or read the held
// text directly.
class TextClipboard final : public Clipboard {
public:
    QString held;
    QString text() const override { return held; }
    void setText(QString text) override { held = std::move(text); }
};

// assistantName has to be filled in, because a send without it asks for a name and sends nothing.
// userName keeps its default.
CompanionFacts namedFacts() {
    CompanionFacts facts;
    facts.installationId = u"install-1"_s;
    facts.assistantName = u"Марк"_s;
    facts.assistantGender = u"male"_s;
    facts.sign = u"leo"_s;
    return facts;
}

// Odd numbers are the user's. The text goes through encode(), so it holds at most 40 messages:
// storedList(44) contains m5 to m44.
QString storedList(int count) {
    QList<MiravaChatMessage> messages;
    for (int i = 1; i <= count; ++i)
        messages.append(i % 2 ? MiravaChatMessage::user(u"m%1"_s.arg(i))
                              : MiravaChatMessage::assistant(u"m%1"_s.arg(i)));
    return companion_history::encode(messages);
}

// A state over `store` and a service at `config`, with its naming and
// confirmation prompts scripted.
struct Fixture {
    std::shared_ptr<MemorySecureStore> store = std::make_shared<MemorySecureStore>();
    std::shared_ptr<TextClipboard> clipboard = std::make_shared<TextClipboard>();
    int namingRequests = 0;
    // Read when the confirmation is asked for, so a test can change it after the fixture is built.
    bool confirmAnswer = true;
    std::unique_ptr<MiravaCompanionPageState> state;
    std::unique_ptr<QSignalSpy> notices;

    // Both callbacks capture this, so a Fixture must stay at its address while its state is alive.
    // The spy is attached after construction and would miss a notice emitted by the constructor.
    explicit Fixture(const ServiceConfig& config, CompanionFacts facts = namedFacts()) {
        MiravaCompanionPageState::Actions actions;
        actions.editAssistantName = [this] { ++namingRequests; };
        actions.confirmClear = [this]() -> QCoro::Task<bool> { co_return confirmAnswer; };
        state = std::make_unique<MiravaCompanionPageState>(
            MiravaCompanionApi(config), std::move(facts), store, clipboard, std::move(actions));
        notices =
            std::make_unique<QSignalSpy>(state.get(), &MiravaCompanionPageState::noticeRequested);
    }

    QStringList noticeTexts() const {
        QStringList texts;
        for (const QList<QVariant>& args : *notices)
            texts.append(args.first().toString());
        return texts;
    }
    // Goes through decode(), so it throws std::bad_optional_access when the key is absent or its
    // value is not a list. Use it where a stored conversation is expected.
    QList<MiravaChatMessage> stored() const {
        return companion_history::decode(store->values.value(historyKey)).value();
    }
};

// Counts what went over the wire, which can be fewer messages than the state holds.
int sentMessageCount(const ReceivedRequest& request) {
    return int(nlohmann::ordered_json::parse(request.body.toStdString())["messages"].size());
}

} // namespace

class TestCompanionPageState : public QObject {
    Q_OBJECT
private slots:
    // Detached sends and a destroyed state can leave requests behind, so the run ends only once
    // these have finished within the patience limit.
    void cleanupTestCase() {
        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(mirava::test::patienceMs)));
    }

    // 29 stored and one new make 30: the service gets the last 24 and the
    // store all 31 after the reply; 40 stored and two more keep the last 40.
    void sendsTheLast24AndKeepsTheLast40_data() {
        QTest::addColumn<int>("storedCount");
        QTest::addColumn<int>("keptAfterExchange");
        // With 29 stored, the new message makes 30 and the reply 31, which is still below the
        // limit of 40.
        QTest::newRow("30 sent from") << 29 << 31;
        // 44 is cut to 40 when the stored text is made. The new message and the reply make 42, so
        // the two oldest fall out again.
        QTest::newRow("beyond 40") << 44 << 40;
    }
    void sendsTheLast24AndKeepsTheLast40() {
        QFETCH(int, storedCount);
        QFETCH(int, keptAfterExchange);
        LocalHttpsServer server;
        server.route("POST", u"/api/mirava/chat"_s, CannedResponse{200, R"({"reply":"Да"})"});
        Fixture f(server.serviceConfig());
        f.store->values.insert(historyKey, storedList(storedCount));
        waitForTask(f.state->load());
        // The row of 44 expects 40 here, before anything is sent.
        QCOMPARE(f.state->messages().size(), std::min(storedCount, 40));

        // The spaces around the text have to be gone from the stored message, which is compared
        // with the bare word below.
        f.state->setComposer(u"  Новое  "_s, 0, 0);
        waitForTask(f.state->send());

        QCOMPARE(sentMessageCount(server.requests().first()), 24);
        const QList<MiravaChatMessage> kept = f.stored();
        QCOMPARE(kept.size(), keptAfterExchange);
        // The user's message stands right before the reply, so the pair was appended in order and
        // the cut took messages from the front.
        QCOMPARE(kept.at(kept.size() - 2), MiravaChatMessage::user(u"Новое"_s));
        QCOMPARE(kept.last(), MiravaChatMessage::assistant(u"Да"_s));
        QCOMPARE(f.state->composerText(), QString());
        QVERIFY(!f.state->isSending());
    }

    void sendDuringLoadFollowsTheRestoredConversation() {
        LocalHttpsServer server;
        server.route("POST", u"/api/mirava/chat"_s, CannedResponse{200, R"({"reply":"Да"})"});
        Fixture f(server.serviceConfig());
        f.store->values.insert(historyKey, storedList(2));
        // load() is started without waiting, so the send on the next line begins while the
        // conversation may still be on its way from the store.
        runDetached(f.state->load());
        waitForTask(f.state->send(u"Новое"_s));
        QTRY_COMPARE_WITH_TIMEOUT(f.stored().size(), 4, mirava::test::patienceMs);
        // Index 2 is the place after the two restored messages. A send that ran ahead of the load
        // could put its message first or have it replaced by the restored list.
        QCOMPARE(f.state->messages().at(2), MiravaChatMessage::user(u"Новое"_s));
        QCOMPARE(f.stored(), f.state->messages());
    }

    void failedReplyKeepsTheUserMessageAndShowsOneNotice() {
        const ReferenceServiceProcess service({u"--fault"_s, u"chat=status:503"_s});
        Fixture f(service.serviceConfig());
        waitForTask(f.state->send(u"Помоги разобраться в чувствах"_s));
        // There is no reply to append, yet the user's message stays both in memory and in the
        // store, so what was typed is not lost with the failure.
        QCOMPARE(f.state->messages(),
                 QList{MiravaChatMessage::user(u"Помоги разобраться в чувствах"_s)});
        QCOMPARE(f.stored(), f.state->messages());
        QCOMPARE(f.noticeTexts(),
                 QStringList{u"Ассистент временно недоступен. Попробуйте позже."_s});
        QVERIFY(!f.state->isSending());
    }

    void brokenStoredValueIsDeletedAtLoad_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << u"{{{"_s;
        // This is valid JSON but not a list, so it is deleted just like text that does not parse.
        QTest::newRow("an object") << uR"({"messages": []})"_s;
    }
    void brokenStoredValueIsDeletedAtLoad() {
        QFETCH(QString, stored);
        Fixture f(ServiceConfig{});
        f.store->values.insert(historyKey, stored);
        waitForTask(f.state->load());
        QVERIFY(f.state->messages().isEmpty());
        // removedKeys shows that the value was really removed from the store and not merely
        // ignored. The user gets no notice of it.
        QCOMPARE(f.store->removedKeys, QStringList{historyKey});
        QVERIFY(f.noticeTexts().isEmpty());
    }

    // No credential store: the conversation lives on in memory and the
    // user is told once that it will not be kept.
    void unusableStoreKeepsTheConversationForTheRun() {
        LocalHttpsServer server;
        server.route("POST", u"/api/mirava/chat"_s, CannedResponse{200, R"({"reply":"Ок"})"});
        Fixture f(server.serviceConfig());
        // Set before load(), so loading already meets the failing store and the two sends meet it
        // again.
        f.store->unavailable = true;
        waitForTask(f.state->load());
        waitForTask(f.state->send(u"Первое"_s));
        waitForTask(f.state->send(u"Второе"_s));
        QCOMPARE(f.state->messages().size(), 4);
        // Comparing with the full list means exactly one notice, although load() and two exchanges
        // had reason to give it.
        QCOMPARE(f.noticeTexts(), QStringList{notKept});
        QVERIFY(f.store->values.isEmpty());
    }

    // A stored conversation the store could not decrypt (it kept the file
    // aside) is told once, lasting, with the folder of the copy; a key made
    // anew over stored values is told as such.
    void unreadableConversationIsToldOnce_data() {
        QTest::addColumn<QString>("keptAt");
        QTest::addColumn<bool>("newKey");
        QTest::addColumn<QString>("saying");
        const QString copy = u"/data/secure/history.sealed.damaged-20260307T090000Z"_s;
        QTest::newRow("damaged file") << copy << false << u"не удалось прочитать"_s;
        // Both conditions hold in this row, and the saying about the new key is the one expected.
        // The folder of the copy must still appear.
        QTest::newRow("new key, file kept") << copy << true << u"создан новый"_s;
        // With no copy there is no folder to name, so the check of the folder is skipped for this
        // row.
        QTest::newRow("new key, nothing of the conversation")
            << QString() << true << u"создан новый"_s;
    }
    void unreadableConversationIsToldOnce() {
        QFETCH(QString, keptAt);
        QFETCH(bool, newKey);
        QFETCH(QString, saying);
        Fixture f(ServiceConfig{});
        // The damage is planted before load(), as that is when the state is expected to report it.
        f.store->damageFound.keptAt = keptAt;
        f.store->damageFound.newKeyOverStoredValues = newKey;
        // Lasting notices have a signal of their own, which the fixture does not record, so this
        // spy is needed. It must exist before load() to catch the signal.
        QSignalSpy lasting(f.state.get(), &MiravaCompanionPageState::lastingNoticeRequested);
        waitForTask(f.state->load());
        QCOMPARE(lasting.size(), 1);
        const QString text = lasting.first().first().toString();
        QVERIFY2(text.contains(saying), qPrintable(text));
        // The text has to name the folder and not necessarily the file. The path is converted
        // first because the user sees it with the separators of the platform.
        if (!keptAt.isEmpty())
            QVERIFY2(text.contains(QDir::toNativeSeparators(QFileInfo(keptAt).absolutePath())),
                     qPrintable(text));
        QCOMPARE(f.noticeTexts(), QStringList());
        QVERIFY(f.state->messages().isEmpty());

        // The damage is still set in the store, so a second load would find it again. The count
        // must stay at one.
        waitForTask(f.state->load());
        QCOMPARE(lasting.size(), 1);
    }

    // Built by hand because Fixture always supplies a store and a clipboard. Null for both must be
    // accepted by the constructor, and load() must give the same notice as an unavailable store.
    void missingStoreActsAsUnusable() {
        MiravaCompanionPageState::Actions actions;
        MiravaCompanionPageState state(MiravaCompanionApi(ServiceConfig{}), namedFacts(), nullptr,
                                       nullptr, actions);
        QSignalSpy notices(&state, &MiravaCompanionPageState::noticeRequested);
        waitForTask(state.load());
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), notKept);
    }

    void replyAfterTheStateIsGoneIsDropped() {
        LocalHttpsServer server;
        CannedResponse late{200, R"({"reply":"Поздно"})"};
        // The delay leaves time to destroy the state between the arrival of the request and the
        // reply.
        late.delay = std::chrono::seconds(1);
        server.route("POST", u"/api/mirava/chat"_s, late);
        Fixture f(server.serviceConfig());
        runDetached(f.state->send(u"Привет"_s));
        // Without this wait the state could be destroyed before a request was made, and the test
        // would pass without a late reply having existed.
        QTRY_VERIFY_WITH_TIMEOUT(server.requests().size() == 1, mirava::test::patienceMs);
        QTRY_COMPARE_WITH_TIMEOUT(f.stored().size(), 1, mirava::test::patienceMs);
        // Destroys the state while its send is suspended. The fixture keeps its own reference to
        // the store, so the check at the end can still read it.
        f.state.reset();
        // The request has to be over before the store is checked, otherwise a reply written late
        // would go unnoticed.
        QTRY_VERIFY_WITH_TIMEOUT(requestsInFlight() == 0, mirava::test::patienceMs);
        QCOMPARE(f.stored(), QList{MiravaChatMessage::user(u"Привет"_s)});
    }

    void sendRefusesWhatIsNotToBeSent_data() {
        QTest::addColumn<QString>("assistantName");
        QTest::addColumn<QString>("composer");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<int>("namingRequests");
        QTest::newRow("blank") << u"Марк"_s << u"  \n\t "_s << QStringList{} << 0;
        // One character above the limit. The length counts after trimming, as
        // messageOf2000CharactersIsSent() shows, and this text has nothing to trim.
        QTest::newRow("2001 characters")
            << u"Марк"_s << QString(2001, u'я')
            << QStringList{u"Сообщение должно быть короче 2000 знаков."_s} << 0;
        // Asking for the name replaces the send: the callback runs once, and no notice is shown.
        QTest::newRow("no assistant name") << QString() << u"Привет"_s << QStringList{} << 1;
    }
    void sendRefusesWhatIsNotToBeSent() {
        QFETCH(QString, assistantName);
        QFETCH(QString, composer);
        QFETCH(QStringList, notices);
        QFETCH(int, namingRequests);
        LocalHttpsServer server;
        CompanionFacts facts = namedFacts();
        facts.assistantName = assistantName;
        Fixture f(server.serviceConfig(), facts);
        f.state->setComposer(composer, 1, 1);
        waitForTask(f.state->send());
        QVERIFY(f.state->messages().isEmpty());
        // A refused text must stay in the composer exactly as typed, including the whitespace of
        // the blank row, so the user can correct it.
        QCOMPARE(f.state->composerText(), composer);
        QCOMPARE(f.noticeTexts(), notices);
        QCOMPARE(f.namingRequests, namingRequests);
        // The server has no route here. It is there to record requests, and none may arrive.
        QVERIFY(server.requests().isEmpty());
        QVERIFY(f.store->writtenKeys.isEmpty());
    }

    void messageOf2000CharactersIsSent() {
        LocalHttpsServer server;
        server.route("POST", u"/api/mirava/chat"_s, CannedResponse{200, R"({"reply":"Ок"})"});
        Fixture f(server.serviceConfig());
        // Two spaces, 2000 letters and a line break make 2003 characters. Trimming brings this
        // down to 2000, so the limit must be applied to the trimmed text and must still accept
        // 2000.
        const QString text = u"  "_s + QString(2000, u'я') + u"\n"_s;
        f.state->setComposer(text, 0, 0);
        waitForTask(f.state->send());
        QCOMPARE(f.state->messages().first().content, QString(2000, u'я'));
    }

    // A suggested opening is sent as it is and leaves a draft alone.
    void openingLeavesTheDraft() {
        LocalHttpsServer server;
        server.route("POST", u"/api/mirava/chat"_s, CannedResponse{200, R"({"reply":"Ок"})"});
        Fixture f(server.serviceConfig());
        f.state->setComposer(u"черновик"_s, 3, 3);
        waitForTask(f.state->send(u"Мне нужно выговориться"_s));
        QCOMPARE(f.state->messages().first().content, u"Мне нужно выговориться"_s);
        QCOMPARE(f.state->composerText(), u"черновик"_s);
    }

    void secondSendWhileAwaitingDoesNothing() {
        LocalHttpsServer server;
        CannedResponse slow{200, R"({"reply":"Ок"})"};
        slow.delay = std::chrono::milliseconds(200);
        server.route("POST", u"/api/mirava/chat"_s, slow);
        Fixture f(server.serviceConfig());
        runDetached(f.state->send(u"Первое"_s));
        // Waits until the first send is really pending, so that the second one falls within its
        // 200 ms.
        QTRY_VERIFY_WITH_TIMEOUT(f.state->isSending(), mirava::test::patienceMs);
        // This call has to return without queueing its text: the final list holds the first
        // message and its reply, and nothing of the second.
        waitForTask(f.state->send(u"Второе"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!f.state->isSending(), mirava::test::patienceMs);
        QCOMPARE(f.state->messages(), (QList{MiravaChatMessage::user(u"Первое"_s),
                                             MiravaChatMessage::assistant(u"Ок"_s)}));
    }

    void pastePutsTheClipboardAtTheSelection_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        // The composer holds five letters. Inserting two at position 3 puts the caret at 3 + 2 =
        // 5.
        QTest::newRow("at the caret") << u"XY"_s << 3 << 3 << u"абвXYгд"_s << 5;
        // Positions 1 to 4 cover three letters, which are replaced, and the caret ends at 1 + 2 =
        // 3.
        QTest::newRow("over a selection") << u"XY"_s << 1 << 4 << u"аXYд"_s << 3;
        // A selection dragged backwards has its start after its end and must give the same result
        // as the forward one.
        QTest::newRow("backward selection") << u"XY"_s << 4 << 1 << u"аXYд"_s << 3;
        // Neither -1 nor 9 lies within the five letters, so the text goes to the end and the caret
        // to 5 + 2 = 7.
        QTest::newRow("no valid selection") << u"XY"_s << -1 << 9 << u"абвгдXY"_s << 7;
        QTest::newRow("empty clipboard") << QString() << 2 << 2 << u"абвгд"_s << 2;
    }
    void pastePutsTheClipboardAtTheSelection() {
        QFETCH(QString, clipboard);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        Fixture f(ServiceConfig{});
        f.clipboard->held = clipboard;
        f.state->setComposer(u"абвгд"_s, start, end);
        f.state->pasteMessage();
        QCOMPARE(f.state->composerText(), expected);
        // An empty clipboard leaves the text alone, and the caret is not compared, so the caret
        // value in that row has no effect.
        if (!clipboard.isEmpty()) {
            QCOMPARE(f.state->selectionStart(), caret);
            QCOMPARE(f.state->selectionEnd(), caret);
        }
        // Pasting fills the composer and must not send anything.
        QVERIFY(f.state->messages().isEmpty());
    }

    void copyPutsTheTextOnTheClipboard() {
        Fixture f(ServiceConfig{});
        f.state->copyMessage(u"Ответ"_s);
        QCOMPARE(f.clipboard->held, u"Ответ"_s);
        QCOMPARE(f.noticeTexts(), QStringList{u"Сообщение скопировано"_s});
    }

    void clearOnlyAfterConfirmation_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("Удалить") << true;
        QTest::newRow("Отмена") << false;
    }
    void clearOnlyAfterConfirmation() {
        QFETCH(bool, confirmed);
        Fixture f(ServiceConfig{});
        f.store->values.insert(historyKey, storedList(3));
        waitForTask(f.state->load());
        f.confirmAnswer = confirmed;
        waitForTask(f.state->clear());
        QCOMPARE(f.state->messages().isEmpty(), confirmed);
        QCOMPARE(f.store->values.contains(historyKey), !confirmed);

        // A second state over a copy of the stored values acts like the next start of the
        // application. It shows that a cleared conversation does not return and that a cancelled
        // clear loses nothing.
        Fixture again(ServiceConfig{});
        again.store->values = f.store->values;
        waitForTask(again.state->load());
        QCOMPARE(again.state->messages().size(), confirmed ? 0 : 3);
    }

    void failedDeletionIsTold() {
        Fixture f(ServiceConfig{});
        f.store->values.insert(historyKey, storedList(2));
        waitForTask(f.state->load());
        // The store fails only after loading, so load() succeeds and the deletion is the first
        // operation to meet the failure.
        f.store->unavailable = true;
        waitForTask(f.state->clear());
        // The conversation leaves the screen even though its stored copy could not be removed,
        // which is why the user has to be told.
        QVERIFY(f.state->messages().isEmpty());
        QCOMPARE(f.noticeTexts(), QStringList{u"Не удалось удалить историю с этого устройства."_s});
    }
};

// Supplies the event loop that the tasks, delays and QTRY checks rely on, without a GUI.
QTEST_GUILESS_MAIN(TestCompanionPageState)
#include "tst_companion_page_state.moc"
