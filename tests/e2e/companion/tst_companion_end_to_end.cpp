/*
 * Runs the application's window against the reference service and a temporary data folder, and
 * checks the companion page as a user meets it: sending messages, restarting, hitting the daily
 * limit, finding a damaged conversation and choosing a name. Window starts the application and
 * opens the page; its helpers then read bubbles and notices or type a message. Replies and loading
 * finish on the event loop, so the tests poll with a time limit before they compare. A second
 * window needs the same folder and the same key options to read the first one's conversation.
 */
#include "companion/companion_history.h"
#include "kit/editorial.h"
#include "kit/snackbar.h"
#include "kit/text_field.h"
#include "net/requests_in_flight.h"
#include "platform/secure_store_options.h"
#include "screens/app/mirava_app.h"
#include "screens/companion/chat_bubble.h"
#include "screens/companion/companion_composer.h"
#include "screens/companion/companion_conversation.h"
#include "screens/companion/companion_header.h"
#include "screens/companion/companion_welcome.h"
#include "screens/companion/mirava_companion_page.h"
#include "screens/shell/mirava_shell.h"
#include "shell/mirava_shell_state.h"
#include "support/patience.h"
#include "support/reference_service_process.h"
#include "support/screenshot_folder.h"
#include "support/temp_data_dir.h"
#include "support/ui/app_window.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace mirava;
using namespace Qt::StringLiterals;
using mirava::test::patienceMs;

namespace {

// Members without the enclosing braces, so that each test can add its own before closing the
// object.
const QByteArray profile =
    R"("mirava_name": "Ольга", "mirava_phone": "+79001234567", "mirava_birthday": "1994-10-03")";

// The application's window over a data folder on the companion's screen,
// with the encrypted store keyed by an entry of this test's own in the
// session's credential store.
struct Window : test::AppWindow {
    Window(const TempDataDir& dir, const ServiceConfig& service, const SecureStoreOptions& options)
        : AppWindow(dir,
                    {.service = service, .secureStore = openSecureStore(dir.path(), options)}) {
        // Waits for loading to end before the section is chosen. On a timeout qFatal stops the
        // whole program, not just the current test.
        if (!QTest::qWaitFor([this] { return !state().fields().loading; }, patienceMs))
            qFatal("start-up did not finish");
        state().selectSection(u"companion"_s);
    }

    // Null when the section's page is of another type or not there. The helpers below rely on the
    // page being there.
    MiravaCompanionPage* page() const {
        return qobject_cast<MiravaCompanionPage*>(app->shell().sectionPage(u"companion"_s));
    }
    QStringList bubbleTexts() const {
        QStringList texts;
        for (ChatBubble* bubble : page()->conversation()->bubbles())
            texts.append(bubble->textLabel()->text());
        return texts;
    }
    void send(const QString& text) const {
        page()->composer()->field()->setText(text);
        QTest::keyClick(page()->composer()->editor(), Qt::Key_Return);
    }
    // An empty string stands for no notice at all, which lets tests compare with QString().
    QString snackbarText() const {
        Snackbar* shown = Snackbar::current(app.get());
        return shown ? shown->text() : QString();
    }
};

// A key entry of the test's own. A slow keyring (a sanitizer build on a busy
// machine) must not pass for one that never answers, which the store's own
// tests cover.
SecureStoreOptions freshKeyOptions() {
    SecureStoreOptions options;
    // The random part keeps runs apart from each other's keys. A test that reopens a store must
    // pass the same options again, since a second call names another entry.
    options.keyEntry =
        KeychainEntry{u"Mirava tests"_s, u"companion-"_s + QUuid::createUuid().toString()};
    options.keyWaitLimit = std::chrono::milliseconds(patienceMs);
    return options;
}

// Files under `folder` whose raw bytes contain `text` in UTF-8.
QStringList filesHolding(const QString& folder, const QString& text) {
    QStringList holding;
    // Hidden files and subfolders are searched too, so a plain copy in a temporary or dot file is
    // found.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
            holding.append(file.fileName());
    }
    return holding;
}

// Renders the window into MIRAVA_SCREENSHOT_DIR when it is set
// (docs/screenshots), otherwise into a temporary folder.
void saveScreenshot(QWidget& window, const QString& fileName) {
    // Declared before the save, since the folder is deleted with this object.
    QTemporaryDir scratch;
    const QImage shot = window.grab().toImage();
    // QImage counts device pixels: with a scale factor of 2 a 480 by 900 window would give 960 by
    // 1800 and fail here.
    QCOMPARE(shot.size(), QSize(480, 900));
    QVERIFY(shot.save(QDir(test::screenshotFolder(scratch)).filePath(fileName)));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Damages the conversation stored in `dir` as `damage` says: its file cut
// short, changed, emptied or replaced by another value's file.
void damageConversation(const TempDataDir& dir, const SecureStoreOptions& options,
                        const QString& damage) {
    const QString historyKey = QString::fromUtf16(companion_history::storeKey);
    const QDir folder(secureStoreFolder(dir.path()));
    // Writing a real conversation first creates the file to damage. The temporary store lives to
    // the end of the statement, so past the wait.
    waitForTask(openSecureStore(dir.path(), options)
                    ->write(historyKey, companion_history::encode(
                                            {MiravaChatMessage::user(u"Привет"_s),
                                             MiravaChatMessage::assistant(u"Здравствуй"_s)})));
    // The folder is expected to hold just this one file, so the first entry is the conversation.
    const QString file = folder.filePath(folder.entryList(QDir::Files).value(0));
    QByteArray bytes = readFile(file);
    if (damage == u"cut") {
        bytes.truncate(bytes.size() / 2);
    } else if (damage == u"flip") {
        // Changes the lowest bit of one byte, for example 0x41 to 0x40; the length stays the same.
        // The file must be longer than 30 bytes.
        bytes[30] = char(bytes.at(30) ^ 0x01);
    } else if (damage == u"empty") {
        bytes.clear();
    } else {
        // Stores a second value with the same key options, then puts its file's bytes under the
        // conversation's file name. The content is thus intact but belongs to another value.
        waitForTask(openSecureStore(dir.path(), options)->write(u"other"_s, u"x"_s));
        QStringList files = folder.entryList(QDir::Files);
        files.removeOne(QFileInfo(file).fileName());
        const QString other = folder.filePath(files.value(0));
        bytes = readFile(other);
        QVERIFY(QFile::remove(other));
    }
    QVERIFY(writeFile(file, bytes));
}

} // namespace

class TestCompanionEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Runs once before any window is built. The cast holds because QTEST_MAIN creates a
        // QApplication in a widgets build.
        MiravaApp::prepare(*static_cast<QApplication*>(QCoreApplication::instance()));
    }
    void cleanupTestCase() { QVERIFY(endRequestsInFlight(std::chrono::milliseconds(patienceMs))); }

    // Three exchanges, kept only encrypted, are there again after a restart.
    void conversationSurvivesARestart() {
        const ReferenceServiceProcess service;
        TempDataDir dir;
        dir.writeSettingsFile(
            "{" + profile +
            R"(, "mirava_assistant_name": "Лея", "mirava_assistant_gender": "female"})");
        const SecureStoreOptions options = freshKeyOptions();
        const QStringList said{u"Мне тревожно перед собеседованием"_s,
                               u"private-phrase-4711 about my plans"_s, u"Спасибо за поддержку"_s};
        QStringList shown;
        {
            // The block's end destroys this window, which makes the next one a restart and comes
            // before the files are searched.
            const Window window(dir, service.serviceConfig(), options);
            QVERIFY(window.page());
            // Attached before the first message, so it counts every notice the exchanges raise.
            const QSignalSpy notices(&window.page()->state(),
                                     &MiravaCompanionPageState::noticeRequested);
            QVERIFY(window.page()->welcome()->isVisible());
            saveScreenshot(*window.app, u"companion-welcome-480.png"_s);
            for (int i = 0; i < said.size(); ++i) {
                window.send(said[i]);
                // Each exchange adds the user's bubble and the reply: 2, 4, then 6. Waiting for
                // isSending to clear keeps the next message from meeting an unfinished one.
                QTRY_COMPARE_WITH_TIMEOUT(window.bubbleTexts().size(), 2 * (i + 1), patienceMs);
                QTRY_VERIFY_WITH_TIMEOUT(!window.page()->state().isSending(), patienceMs);
            }
            shown = window.bubbleTexts();
            QCOMPARE(shown.at(0), said.at(0));
            QVERIFY(shown.at(1).contains(u"Лея"_s));
            QCOMPARE(window.snackbarText(), QString());
            QCOMPARE(notices.count(), 0);
        }
        for (const QString& text : said)
            QCOMPARE(filesHolding(dir.path(), text), QStringList());

        const Window restarted(dir, service.serviceConfig(), options);
        QTRY_COMPARE_WITH_TIMEOUT(restarted.bubbleTexts(), shown, patienceMs);
        QVERIFY(restarted.page()->conversation()->isVisible());
        const QScrollBar* bar = restarted.page()->conversation()->verticalScrollBar();
        // A maximum above 0 means that the conversation is taller than its view. Without that test
        // 0 == 0 would pass with nothing to scroll.
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0 && bar->value() == bar->maximum(), patienceMs);
        saveScreenshot(*restarted.app, u"companion-conversation-480.png"_s);
    }

    void dailyLimitIsTold() {
        const ReferenceServiceProcess service({u"--chat-daily-limit"_s, u"1"_s});
        TempDataDir dir;
        dir.writeSettingsFile("{" + profile + R"(, "mirava_assistant_name": "Марк"})");
        const Window window(dir, service.serviceConfig(), freshKeyOptions());
        window.send(u"Привет"_s);
        QTRY_COMPARE_WITH_TIMEOUT(window.bubbleTexts().size(), 2, patienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(!window.page()->state().isSending(), patienceMs);
        window.send(u"Ещё вопрос"_s);
        QTRY_COMPARE_WITH_TIMEOUT(window.snackbarText(),
                                  u"Дневной лимит сообщений на сегодня исчерпан."_s, patienceMs);
        // Two bubbles from the first exchange and the refused message, which stays without a
        // reply.
        QCOMPARE(window.bubbleTexts().size(), 3);
        QCOMPARE(window.bubbleTexts().last(), u"Ещё вопрос"_s);
    }

    // A stored conversation that cannot be read starts anew, kept aside, and
    // the companion page says so once it is shown, with the folder of the
    // copy. (A lost or replaced key is a store's test.)
    void unreadableConversationIsTold_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut short") << u"cut"_s;
        QTest::newRow("a bit changed") << u"flip"_s;
        QTest::newRow("empty") << u"empty"_s;
        // No branch of damageConversation names this value, so it reaches the last one.
        QTest::newRow("another value's file") << u"other file"_s;
    }
    void unreadableConversationIsTold() {
        QFETCH(QString, damage);
        TempDataDir dir;
        dir.writeSettingsFile("{" + profile + R"(, "mirava_assistant_name": "Лея"})");
        const SecureStoreOptions options = freshKeyOptions();
        damageConversation(dir, options, damage);
        // QVERIFY in a helper returns from the helper only, so the failure is looked up here.
        if (QTest::currentTestFailed())
            return;
        const QDir folder(secureStoreFolder(dir.path()));
        // AppWindow and not Window, whose constructor would open the companion page; this test
        // needs it hidden at first.
        const test::AppWindow window(dir, {.secureStore = openSecureStore(dir.path(), options)});
        QVERIFY(
            QTest::qWaitFor([&window] { return !window.state().fields().loading; }, patienceMs));
        // Read as the page is built, hidden: the notice waits for the page.
        QTRY_COMPARE_WITH_TIMEOUT(folder.entryList({u"*.damaged-*"_s}, QDir::Files).size(), 1,
                                  patienceMs);
        const QString copyFolder = QDir::toNativeSeparators(folder.absolutePath());
        // Lets a notice already queued appear, so that the check for none is not made too early.
        QCoreApplication::processEvents();
        const Snackbar* early = Snackbar::current(window.app.get());
        QVERIFY(!early || !early->text().contains(copyFolder));

        window.state().selectSection(u"companion"_s);
        const auto* page =
            qobject_cast<MiravaCompanionPage*>(window.app->shell().sectionPage(u"companion"_s));
        QVERIFY(page);
        // Set anew on each poll, because the current snackbar can change while waiting.
        Snackbar* notice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notice = Snackbar::current(window.app.get())) &&
                                     notice->text().contains(copyFolder),
                                 patienceMs);
        QVERIFY2(notice->text().contains(u"Сохранённый разговор не удалось прочитать"_s),
                 qPrintable(notice->text()));
        QVERIFY(notice->closeButton());
        QVERIFY(page->welcome()->isVisible());
    }

    // The name chosen in the dialog the screen opens shows at once.
    void chosenNameShowsAtOnce() {
        const ReferenceServiceProcess service;
        TempDataDir dir;
        dir.writeSettingsFile("{" + profile + "}");
        const Window window(dir, service.serviceConfig(), freshKeyOptions());
        MiravaCompanionPage* page = window.page();
        QCOMPARE(page->header()->title()->plainText(), u"Ассистент"_s);
        page->welcome()->nameButton()->click();
        TextField* name = nullptr;
        // The field is looked up in the window's object tree until the dialog has been built.
        QTRY_VERIFY_WITH_TIMEOUT(
            (name = window.app->findChild<TextField*>(u"assistantNameField"_s)), patienceMs);
        name->setText(u"Мира"_s);
        window.app->findChild<QPushButton*>(u"saveAssistantButton"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->header()->title()->plainText(), u"Мира"_s, patienceMs);
        QVERIFY(page->welcome()->cardText()->text().contains(u"Мира выслушает"_s));
        QVERIFY(!page->welcome()->nameButton()->isVisible());
        // The same page object is updated; it is not rebuilt for the new name.
        QCOMPARE(window.app->shell().sectionPage(u"companion"_s), page);
    }
};

QTEST_MAIN(TestCompanionEndToEnd)
#include "tst_companion_end_to_end.moc"
