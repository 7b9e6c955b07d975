/*
 * Drives the real companion page in a window and checks what the user sees, what is sent and what
 * is saved. Each test builds a Screen over an in-memory store and works through the page's
 * widgets. A test that needs an earlier conversation puts it into the store under historyKey
 * before the Screen is built, then waits for the bubbles, because loading finishes in the event
 * loop. Sending is checked against a local HTTPS server that records requests and can return a
 * prepared reply. Checks made without a wait state that the effect must be there as soon as the
 * call returns.
 */
#include "async/detached.h"
#include "companion/companion_history.h"
#include "kit/editorial.h"
#include "kit/snackbar.h"
#include "kit/text_field.h"
#include "net/requests_in_flight.h"
#include "platform/qt_clipboard.h"
#include "screens/companion/chat_bubble.h"
#include "screens/companion/companion_composer.h"
#include "screens/companion/companion_conversation.h"
#include "screens/companion/companion_header.h"
#include "screens/companion/companion_welcome.h"
#include "screens/companion/mirava_companion_page.h"
#include "screens/prompts/assistant_name_dialog.h"
#include "support/local_https_server.h"
#include "support/memory_secure_store.h"
#include "support/patience.h"
#include "support/screenshot_folder.h"
#include "support/ui/accessibility_probe.h"
#include "theme/application_theme.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace mirava;
using namespace Qt::StringLiterals;
using mirava::test::patienceMs;

namespace {

// The key the page reads its conversation from, so tests can seed store->values and later look for
// the entry under the same name.
const QString historyKey = QString::fromUtf16(companion_history::storeKey);

// Only the assistant's name varies; an empty one means that none has been chosen. The fixed user
// name appears in the header subtitle that welcomeFollowsTheAssistantName compares, so change both
// together.
CompanionFacts factsNamed(const QString& assistantName) {
    CompanionFacts facts;
    facts.installationId = u"install-ui"_s;
    facts.userName = u"Ольга"_s;
    facts.assistantName = assistantName;
    facts.assistantGender = u"female"_s;
    facts.sign = u"libra"_s;
    return facts;
}

// The host is taken by value because a coroutine copies its parameters into its frame, where the
// pointer outlives the caller's. As a QPointer it turns null if the window is destroyed first. The
// dialog's answer is dropped, so naming here never changes the page's facts.
QCoro::Task<> openNamingDialog(QPointer<QWidget> host) {
    co_await AssistantNameDialog::ask(host, AssistantDraft{QString(), u"male"_s});
}

// A 480×900 window holding one companion page over a store and a local
// service; the naming action opens the real naming dialog.
struct Screen {
    // Shared with the test, so what was saved outlives this Screen and a second one can open on
    // it.
    std::shared_ptr<MemorySecureStore> store;
    // Owns the page through the layout, which is why page is a plain pointer that nobody deletes.
    QWidget window;
    MiravaCompanionPage* page = nullptr;
    // Counts how often the page asked for a name, not how many dialogs are open.
    int namingDialogs = 0;

    // The default argument is evaluated at each call, so screens built without a store never share
    // one.
    Screen(const ServiceConfig& service, CompanionFacts facts,
           std::shared_ptr<MemorySecureStore> sharedStore = std::make_shared<MemorySecureStore>())
        : store(std::move(sharedStore)) {
        window.resize(480, 900);
        QPointer<QWidget> host(&window);
        // Here store is the member: the sharedStore parameter was moved from in the initialiser
        // list and is empty by now. The lambda keeps this, so the Screen must stay where it was
        // built.
        page = new MiravaCompanionPage(MiravaCompanionApi(service), std::move(facts), store,
                                       std::make_shared<QtClipboard>(), [this, host] {
                                           ++namingDialogs;
                                           runDetached(openNamingDialog(host));
                                       });
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        window.show();
    }

    QPlainTextEdit* editor() const { return page->composer()->editor(); }
    // Replaces the whole text at once, without key events. Tests about typing itself use
    // QTest::keyClicks on the editor instead.
    void type(const QString& text) const { page->composer()->field()->setText(text); }
    // The key goes straight to the editor, so it arrives even when the editor has no focus.
    void pressEnter() const { QTest::keyClick(editor(), Qt::Key_Return); }
    int bubbleCount() const { return int(page->conversation()->bubbles().size()); }
    // An empty result means that no snackbar is showing, which blankInputDoesNothing relies on.
    QString snackbarText() const {
        Snackbar* shown = Snackbar::current(page);
        return shown ? shown->text() : QString();
    }
    template <typename T> T* find(const QString& name) const { return window.findChild<T*>(name); }
};

// Numbering starts at 1, so odd messages are the user's and even ones the assistant's. A count of
// 3 gives "вопрос 1", "ответ 2", "вопрос 3"; a count of 2 ends with the answer that
// copyButtonCopiesItsMessage expects.
QString storedConversation(int count) {
    QList<MiravaChatMessage> messages;
    for (int i = 1; i <= count; ++i)
        messages.append(i % 2 ? MiravaChatMessage::user(u"вопрос %1"_s.arg(i))
                              : MiravaChatMessage::assistant(u"ответ %1"_s.arg(i)));
    return companion_history::encode(messages);
}

} // namespace

// Qt Test runs the slots in the order they are declared and takes the rows of a test from the slot
// with the same name plus _data. Pages and stores are made anew in each test, but the application
// clipboard is shared, so a test that reads it has to fill it first.
class TestCompanionPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { theme::applyApplicationTheme(*qApp); }
    // A test may end while its request is still under way, as the named row of
    // welcomeFollowsTheAssistantName does once the server has been reached. The run fails if such
    // requests don't end within the time allowed.
    void cleanupTestCase() { QVERIFY(endRequestsInFlight(std::chrono::milliseconds(patienceMs))); }

    // What the load tells while the page is hidden waits until it is shown,
    // so it never covers another page's message; an unreadable conversation
    // is told in a message that stays.
    void noticesWaitUntilThePageIsShown_data() {
        QTest::addColumn<bool>("unavailable");
        QTest::addColumn<QString>("keptAt");
        QTest::addColumn<QString>("saying");
        QTest::addColumn<bool>("lasting");
        QTest::newRow("store unavailable")
            << true << QString() << u"Разговор не сохранится на этом устройстве."_s << false;
        // The store itself works in this row; the path in keptAt is what makes it report a damaged
        // conversation. The expected text is only a fragment, since the test looks for it inside
        // the message.
        QTest::newRow("conversation unreadable")
            << false << u"/data/secure/x.sealed.damaged-20260307T090000Z"_s
            << u"не удалось прочитать"_s << true;
    }
    void noticesWaitUntilThePageIsShown() {
        QFETCH(bool, unavailable);
        QFETCH(QString, keptAt);
        QFETCH(QString, saying);
        QFETCH(bool, lasting);
        auto store = std::make_shared<MemorySecureStore>();
        store->unavailable = unavailable;
        store->damageFound.keptAt = keptAt;
        // An empty service configuration is enough, as this test sends no message.
        Screen screen(ServiceConfig{}, factsNamed(u"Лея"_s), store);
        // Hidden before the event loop runs again, so the outcome of the load reaches a page that
        // is not on screen.
        screen.page->hide();
        // Both spies have to be connected before the first wait, or they would miss a signal
        // emitted during it.
        const QSignalSpy shortNotices(&screen.page->state(),
                                      &MiravaCompanionPageState::noticeRequested);
        const QSignalSpy lastingNotices(&screen.page->state(),
                                        &MiravaCompanionPageState::lastingNoticeRequested);
        // Adding the two counts demands exactly one notice of either kind. Which kind it was is
        // checked at the end, through the close button.
        QTRY_COMPARE_WITH_TIMEOUT(shortNotices.size() + lastingNotices.size(), 1, patienceMs);
        QVERIFY(!Snackbar::current(&screen.window));

        screen.page->show();
        // No wait here: the notice that was held back must be up by the time show() returns.
        const Snackbar* shown = Snackbar::current(&screen.window);
        QVERIFY(shown);
        QVERIFY2(shown->text().contains(saying), qPrintable(shown->text()));
        // The close button tells the two kinds apart: a lasting message has one, a short one does
        // not.
        QCOMPARE(shown->closeButton() != nullptr, lasting);
    }

    // Waiting for the dialog first proves that Enter was handled, so the checks after it show that
    // the text stayed in the field and that nothing was added or sent.
    void withoutANameEnterOpensTheNamingDialogAndKeepsTheText() {
        LocalHttpsServer server;
        Screen screen(server.serviceConfig(), factsNamed(QString()));
        screen.editor()->setFocus();
        QTest::keyClicks(screen.editor(), u"Hello"_s);
        screen.pressEnter();
        QTRY_VERIFY_WITH_TIMEOUT(screen.find<AssistantNameDialog>(u"assistantNameDialog"_s),
                                 patienceMs);
        QCOMPARE(screen.page->composer()->field()->text(), u"Hello"_s);
        QCOMPARE(screen.bubbleCount(), 0);
        QVERIFY(server.requests().isEmpty());
    }

    void welcomeFollowsTheAssistantName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("cardStart");
        QTest::newRow("no name") << QString() << u"Ассистент"_s << u"Сначала выберите имя"_s;
        QTest::newRow("named") << u"Анна"_s << u"Анна"_s << u"Здесь не нужно подбирать"_s;
    }
    void welcomeFollowsTheAssistantName() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, cardStart);
        LocalHttpsServer server;
        Screen screen(server.serviceConfig(), factsNamed(name));
        CompanionWelcome* welcome = screen.page->welcome();
        // The store is empty and the welcome must be visible at once, without waiting for the
        // load.
        QVERIFY(welcome->isVisible());
        QCOMPARE(screen.page->header()->title()->plainText(), title);
        QCOMPARE(screen.page->header()->subtitle()->text(), u"Ольга, я слушаю"_s);
        QVERIFY(welcome->cardText()->text().startsWith(cardStart));
        // With an empty name the search text shrinks to " выслушает", which must then be missing
        // from the card. With a name, the card must contain the name followed by that word.
        QCOMPARE(welcome->cardText()->text().contains(name + u" выслушает"_s), !name.isEmpty());
        QCOMPARE(welcome->nameButton()->isVisible(), name.isEmpty());
        QStringList openings;
        // Gathers the labels in button order, so the comparison below fails on a changed order as
        // well as on a changed text.
        for (QPushButton* button : welcome->openingButtons()) {
            QVERIFY(button->isVisible());
            openings.append(button->text());
        }
        QCOMPARE(openings, CompanionWelcome::openings());
        // With no conversation there is nothing to delete, so the button is hidden rather than
        // disabled.
        QVERIFY(!screen.page->header()->deleteButton()->isVisible());

        // An opening behaves like a message: without a name it leads to the naming action, with
        // one it is sent. The server has no route here, so only the arrival of the request is
        // checked, not a reply.
        welcome->openingButtons().first()->click();
        if (name.isEmpty()) {
            QCOMPARE(screen.namingDialogs, 1);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, patienceMs);
        }
    }

    void lengthLimit_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("sent");
        // The limit is inclusive: 2000 characters still go out and 2001 are refused.
        QTest::newRow("2000 characters") << 2000 << true;
        QTest::newRow("2001 characters") << 2001 << false;
    }
    void lengthLimit() {
        QFETCH(int, length);
        QFETCH(bool, sent);
        LocalHttpsServer server;
        server.route("POST", u"/api/mirava/chat"_s, CannedResponse{200, R"({"reply":"Ок"})"});
        Screen screen(server.serviceConfig(), factsNamed(u"Анна"_s));
        // This letter is one QChar but two bytes in UTF-8, so 2000 of them make 4000 bytes. A
        // limit counted in bytes would fail the first row.
        const QString text(length, u'ж');
        screen.type(text);
        screen.pressEnter();
        if (sent) {
            // Two bubbles: the user's message and the reply from the route above.
            QTRY_COMPARE_WITH_TIMEOUT(screen.bubbleCount(), 2, patienceMs);
            QCOMPARE(screen.page->conversation()->bubbles().first()->textLabel()->text(), text);
            QCOMPARE(screen.page->composer()->field()->text(), QString());
        } else {
            // The refusal comes before anything is sent, and the text stays in the field so that
            // the user can shorten it.
            QCOMPARE(screen.snackbarText(), u"Сообщение должно быть короче 2000 знаков."_s);
            QCOMPARE(screen.page->composer()->field()->text(), text);
            QCOMPARE(screen.bubbleCount(), 0);
            QVERIFY(server.requests().isEmpty());
        }
    }

    // Tries both ways of sending, Enter and the button. The empty list of written keys shows that
    // a blank message isn't saved either.
    void blankInputDoesNothing() {
        LocalHttpsServer server;
        Screen screen(server.serviceConfig(), factsNamed(u"Анна"_s));
        screen.type(u"   \n  "_s);
        screen.pressEnter();
        screen.page->composer()->sendButton()->click();
        QCOMPARE(screen.bubbleCount(), 0);
        QCOMPARE(screen.snackbarText(), QString());
        QVERIFY(screen.store->writtenKeys.isEmpty());
        QVERIFY(server.requests().isEmpty());
    }

    void shiftEnterStartsANewLine() {
        LocalHttpsServer server;
        Screen screen(server.serviceConfig(), factsNamed(u"Анна"_s));
        screen.editor()->setFocus();
        QTest::keyClicks(screen.editor(), u"One"_s);
        QTest::keyClick(screen.editor(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(screen.editor(), u"Two"_s);
        QCOMPARE(screen.page->composer()->field()->text(), u"One\nTwo"_s);
        QCOMPARE(screen.bubbleCount(), 0);
    }

    void pasteGoesToTheCaret_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        // The caret stands at 2 in a five-letter text. Pasting two letters there puts them after
        // the second letter and moves the caret to 2 + 2 = 4; an empty clipboard leaves the text
        // and the caret as they were.
        QTest::newRow("text") << u"XY"_s << u"абXYвгд"_s << 4;
        QTest::newRow("empty clipboard") << QString() << u"абвгд"_s << 2;
    }
    void pasteGoesToTheCaret() {
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        LocalHttpsServer server;
        Screen screen(server.serviceConfig(), factsNamed(u"Анна"_s));
        QApplication::clipboard()->setText(clipboard);
        screen.type(u"абвгд"_s);
        // textCursor() returns a copy, so the new position takes effect only when the cursor is
        // set back on the editor.
        QTextCursor cursor = screen.editor()->textCursor();
        cursor.setPosition(2);
        screen.editor()->setTextCursor(cursor);
        screen.page->composer()->pasteButton()->click();
        QCOMPARE(screen.page->composer()->field()->text(), expected);
        QCOMPARE(screen.editor()->textCursor().position(), caret);
        QCOMPARE(screen.bubbleCount(), 0);
    }

    void whileAwaitingAReplySendPasteAndDeleteAreDisabled() {
        LocalHttpsServer server;
        CannedResponse slow{200, R"({"reply":"Я рядом."})"};
        // Keeps the reply away long enough for the checks on the waiting state. The waits further
        // down have to last longer than this delay.
        slow.delay = std::chrono::seconds(2);
        server.route("POST", u"/api/mirava/chat"_s, slow);
        auto store = std::make_shared<MemorySecureStore>();
        store->values.insert(historyKey, storedConversation(2));
        Screen screen(server.serviceConfig(), factsNamed(u"Анна"_s), store);
        // The two stored messages must be in place first, since the later counts build on them: 3
        // with the new question, 4 with the reply.
        QTRY_COMPARE_WITH_TIMEOUT(screen.bubbleCount(), 2, patienceMs);
        CompanionComposer* composer = screen.page->composer();

        screen.type(u"Мне тревожно"_s);
        screen.pressEnter();
        QVERIFY(!composer->sendButton()->isEnabled());
        QVERIFY(!composer->pasteButton()->isEnabled());
        QVERIFY(!screen.page->header()->deleteButton()->isEnabled());
        QVERIFY(screen.page->replyIndicator()->isVisible());
        QCOMPARE(screen.bubbleCount(), 3);

        // Typing stays possible during the wait, but Enter must neither add a bubble nor clear the
        // field.
        screen.type(u"Ещё"_s);
        screen.pressEnter();
        QCOMPARE(screen.bubbleCount(), 3);

        QTRY_COMPARE_WITH_TIMEOUT(screen.bubbleCount(), 4, patienceMs);
        // The reply shows at once; the controls come back once it is saved.
        QTRY_VERIFY_WITH_TIMEOUT(composer->sendButton()->isEnabled(), patienceMs);
        QVERIFY(composer->pasteButton()->isEnabled());
        QVERIFY(screen.page->header()->deleteButton()->isEnabled());
        QVERIFY(!screen.page->replyIndicator()->isVisible());
        // A single request proves that the second Enter was not queued and sent later; its text is
        // still in the field.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(composer->field()->text(), u"Ещё"_s);
    }

    // After a restart the stored conversation opens at its end, whether the
    // page is on screen when the messages arrive or shown later, and stays
    // there while the window's width changes; the user's own scrolling wins.
    void storedConversationOpensAtItsEnd_data() {
        QTest::addColumn<bool>("shownLater");
        QTest::newRow("page on screen") << false;
        QTest::newRow("page shown after loading") << true;
    }
    void storedConversationOpensAtItsEnd() {
        QFETCH(bool, shownLater);
        LocalHttpsServer server;
        auto store = std::make_shared<MemorySecureStore>();
        // Thirty messages are meant to overflow the 900-pixel window, so that there is something
        // to scroll.
        store->values.insert(historyKey, storedConversation(30));
        Screen screen(server.serviceConfig(), factsNamed(u"Анна"_s), store);
        if (shownLater)
            screen.page->hide();
        QTRY_COMPARE_WITH_TIMEOUT(screen.bubbleCount(), 30, patienceMs);
        if (shownLater) {
            // Handles the events still pending from the load while the page is hidden, so that
            // showing it is a separate, later step.
            QCoreApplication::processEvents();
            screen.page->show();
        }
        QScrollBar* bar = screen.page->conversation()->verticalScrollBar();
        // Requiring a maximum above 0 matters: with nothing to scroll, value and maximum would
        // both be 0 and the check would pass without proving anything.
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0 && bar->value() == bar->maximum(), patienceMs);
        // A narrower window wraps the text into more lines and so moves the end, which the view
        // has to follow.
        screen.window.resize(360, 900);
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() == bar->maximum(), patienceMs);

        // triggerAction reports a slider action, as the user's own scrolling does; setValue alone
        // would only change the number.
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        screen.window.resize(480, 900);
        // Delivers the pending layout requests of all widgets now. Without this the value could be
        // read before the new width had any effect.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(bar->value(), 0);
    }

    void copyButtonCopiesItsMessage() {
        LocalHttpsServer server;
        auto store = std::make_shared<MemorySecureStore>();
        store->values.insert(historyKey, storedConversation(2));
        Screen screen(server.serviceConfig(), factsNamed(u"Анна"_s), store);
        QTRY_COMPARE_WITH_TIMEOUT(screen.bubbleCount(), 2, patienceMs);
        // The last of the two stored messages is the assistant's, hence the text expected on the
        // clipboard.
        ChatBubble* answer = screen.page->conversation()->bubbles().last();
        QCOMPARE(answer->copyButton()->toolTip(), u"Копировать"_s);
        QVERIFY(answer->textLabel()->textInteractionFlags() & Qt::TextSelectableByMouse);
        answer->copyButton()->click();
        QCOMPARE(QApplication::clipboard()->text(), u"ответ 2"_s);
        QCOMPARE(screen.snackbarText(), u"Сообщение скопировано"_s);
    }

    // A reply that arrives is read out once; the stored conversation is not.
    void anArrivingReplyIsAnnouncedOnce() {
        LocalHttpsServer server;
        server.route("POST", u"/api/mirava/chat"_s, CannedResponse{200, R"({"reply":"Я рядом."})"});
        auto store = std::make_shared<MemorySecureStore>();
        store->values.insert(historyKey, storedConversation(2));
        // Created before the Screen, so that an announcement made while the stored messages load
        // would be recorded too.
        test::AccessibleEventLog log;
        Screen screen(server.serviceConfig(), factsNamed(u"Анна"_s), store);
        QTRY_COMPARE_WITH_TIMEOUT(screen.bubbleCount(), 2, patienceMs);
        screen.type(u"Мне тревожно"_s);
        screen.pressEnter();
        QTRY_COMPARE_WITH_TIMEOUT(screen.bubbleCount(), 4, patienceMs);
        // The indicator disappears when the exchange is over; comparing earlier could miss a
        // second announcement.
        QTRY_VERIFY_WITH_TIMEOUT(!screen.page->replyIndicator()->isVisible(), patienceMs);
        // Comparing the whole list rules out both a repeated reply and a stored message being read
        // out.
        QCOMPARE(log.shownNames(QAccessible::Notification), QStringList{u"Я рядом."_s});
    }

    void clearAsksFirst_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("bubblesAfterRestart");
        // Each row names the button to press in the question and the number of bubbles a new page
        // must then find in the store.
        QTest::newRow("Удалить") << u"confirmClearButton"_s << 0;
        QTest::newRow("Отмена") << u"cancelClearButton"_s << 3;
    }
    void clearAsksFirst() {
        QFETCH(QString, button);
        QFETCH(int, bubblesAfterRestart);
        LocalHttpsServer server;
        auto store = std::make_shared<MemorySecureStore>();
        store->values.insert(historyKey, storedConversation(3));
        {
            // The inner block destroys this first Screen before the second one opens on the same
            // store, which stands in for a restart.
            Screen screen(server.serviceConfig(), factsNamed(u"Анна"_s), store);
            QTRY_COMPARE_WITH_TIMEOUT(screen.bubbleCount(), 3, patienceMs);
            QToolButton* remove = screen.page->header()->deleteButton();
            QVERIFY(remove->isVisible());
            QCOMPARE(remove->toolTip(), u"Удалить историю"_s);
            remove->click();
            QPushButton* answer = nullptr;
            // The assignment is part of the retried condition: the search is repeated until the
            // question is open, and answer keeps the button found. The extra parentheses mark the
            // assignment as intended.
            QTRY_VERIFY_WITH_TIMEOUT((answer = screen.find<QPushButton>(button)), patienceMs);
            answer->click();
            QTRY_VERIFY_WITH_TIMEOUT(!screen.find<QPushButton>(button), patienceMs);
            // The page and the store are waited for separately, as they need not change at the
            // same moment. Deleting must remove the entry altogether, not leave an empty
            // conversation under the key.
            QTRY_COMPARE_WITH_TIMEOUT(screen.page->welcome()->isVisible(), bubblesAfterRestart == 0,
                                      patienceMs);
            QTRY_COMPARE_WITH_TIMEOUT(store->values.contains(historyKey), bubblesAfterRestart > 0,
                                      patienceMs);
        }
        Screen restarted(server.serviceConfig(), factsNamed(u"Анна"_s), store);
        if (bubblesAfterRestart == 0) {
            QVERIFY(restarted.page->welcome()->isVisible());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(restarted.bubbleCount(), bubblesAfterRestart, patienceMs);
            QVERIFY(restarted.page->conversation()->isVisible());
        }
    }

    void bubblesSitOnTheirSides() {
        LocalHttpsServer server;
        auto store = std::make_shared<MemorySecureStore>();
        // The 600 letters contain no space, so the bubble has to break inside a word to stay
        // within its maximum width.
        store->values.insert(historyKey,
                             companion_history::encode({MiravaChatMessage::user(QString(600, u'а')),
                                                        MiravaChatMessage::assistant(u"Да"_s)}));
        Screen screen(server.serviceConfig(), factsNamed(u"Анна"_s), store);
        QTRY_COMPARE_WITH_TIMEOUT(screen.bubbleCount(), 2, patienceMs);
        ChatBubble* mine = screen.page->conversation()->bubbles().first();
        ChatBubble* reply = screen.page->conversation()->bubbles().last();
        QTRY_VERIFY_WITH_TIMEOUT(mine->width() > 0, patienceMs);
        QVERIFY(mine->width() <= ChatBubble::maxWidth);
        const QWidget* list = screen.page->conversation()->viewport();
        const int listCentre = list->width() / 2;
        // Both positions are mapped to the viewport, so they compare with its centre: the right
        // edge for the user's bubble, the left edge for the reply.
        QVERIFY(mine->mapTo(list, QPoint(mine->width(), 0)).x() > listCentre);
        QVERIFY(reply->mapTo(list, QPoint(0, 0)).x() < listCentre);
    }

    // In a wide window the header, the conversation and the composer form one
    // centred column; a bubble's text keeps the same margin on both sides;
    // a short message shows above the composer, its send button left free.
    void wideWindowIsOneColumnWithNoticesAboveTheComposer() {
        LocalHttpsServer server;
        auto store = std::make_shared<MemorySecureStore>();
        QList<MiravaChatMessage> messages;
        for (int i = 0; i < 3; ++i) {
            messages.append(MiravaChatMessage::user(u"Как мне собраться с мыслями перед "
                                                    u"важной встречей?"_s));
            messages.append(MiravaChatMessage::assistant(
                u"Сделайте паузу и три медленных вдоха. Запишите в заметки, чего вы хотите "
                u"от встречи, и отметьте одну вещь, которая точно в ваших силах. Это "
                u"поможет и с волнением, и с формулировками."_s));
        }
        store->values.insert(historyKey, companion_history::encode(messages));
        Screen screen(server.serviceConfig(), factsNamed(u"Анна"_s), store);
        screen.window.resize(1280, 900);
        QTRY_COMPARE_WITH_TIMEOUT(screen.bubbleCount(), 6, patienceMs);
        // Applies the layout for the new width before any position is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        const QWidget* column = screen.find<QWidget>(u"companionColumn"_s);
        QVERIFY(column);
        const QRect box(column->mapTo(&screen.window, QPoint(0, 0)), column->size());
        QVERIFY(box.width() <= 880);
        // QRect::right() is the last pixel inside, hence the extra 1. A column 880 wide at 200
        // ends at 1079, and 1280 - 1 - 1079 gives 200 on the right as well. One pixel of
        // difference is allowed for widths that don't halve evenly.
        QVERIFY(qAbs(box.left() - (1280 - 1 - box.right())) <= 1);
        // The casts give the three parts one common type, which the braced list needs.
        for (QWidget* part : {static_cast<QWidget*>(screen.page->header()),
                              static_cast<QWidget*>(screen.page->conversation()),
                              static_cast<QWidget*>(screen.page->composer())}) {
            const QRect partBox(part->mapTo(&screen.window, QPoint(0, 0)), part->size());
            QVERIFY2(box.contains(partBox), qPrintable(part->objectName()));
        }

        ChatBubble* reply = screen.page->conversation()->bubbles().last();
        // Moves the label's text area into the bubble's coordinates, so that both margins are
        // measured from the bubble's own edges.
        const QRect text = reply->textLabel()->contentsRect().translated(
            reply->textLabel()->mapTo(reply, QPoint(0, 0)));
        QCOMPARE(text.left(), reply->width() - 1 - text.right());

        // Copying is the quickest way to bring up a short message.
        reply->copyButton()->click();
        Snackbar* notice = Snackbar::current(screen.page);
        QVERIFY(notice);
        const QWidget* composer = screen.page->composer();
        // The point at the notice's full height is its lower edge, which may touch the top of the
        // composer but not pass it.
        QVERIFY(notice->mapTo(&screen.window, QPoint(0, notice->height())).y() <=
                composer->mapTo(&screen.window, QPoint(0, 0)).y());
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(notice->graphicsEffect());
        // Waits until the notice is fully opaque, so that the picture shows it; a notice without
        // an opacity effect counts as ready.
        QTRY_VERIFY_WITH_TIMEOUT(!fade || fade->opacity() == 1.0, patienceMs);
        // The folder is deleted together with this object, so it has to live until the picture is
        // saved.
        QTemporaryDir scratch;
        QVERIFY(screen.window.grab().save(
            QDir(test::screenshotFolder(scratch)).filePath(u"companion-notice-1280.png"_s)));
    }
};

QTEST_MAIN(TestCompanionPage)
#include "tst_companion_page.moc"
