/*
 * Drives the shell's profile edits through real sheets and dialogs in a test window and checks
 * both the state in memory and the settings on disk. Each edit is a coroutine that waits for an
 * answer: a test starts it, waits for its content to appear, types or clicks, and then waits for a
 * shared flag that is set when the edit has ended. Every test gets its own window, shell state,
 * prompts and data directory, and cleanup closes the window first so that an edit still waiting
 * can finish while the state exists. The last test needs no edit and exercises the text limits on
 * the fields directly.
 */
#include "kit/bottom_sheet.h"
#include "kit/modal_dialog.h"
#include "kit/snackbar.h"
#include "kit/text_field.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_share_sheet.h"
#include "platform/settings_store.h"
#include "screens/prompts/assistant_name_dialog.h"
#include "screens/prompts/assistant_name_field.h"
#include "screens/prompts/gender_choice.h"
#include "screens/prompts/journal_sheet.h"
#include "screens/prompts/profile_sheet.h"
#include "screens/prompts/sign_sheet.h"
#include "screens/prompts/widget_prompts.h"
#include "shell/mirava_shell_state.h"
#include "shell/profile_actions.h"
#include "shell/profile_text_limits.h"
#include "support/patience.h"
#include "support/temp_data_dir.h"
#include "theme/application_theme.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

namespace {

// Names an edit so that one data-driven test can run all four.
enum class Edit { profile, sign, journal, assistant };

// Runs one of the shell's edits and notes when it has ended.
QCoro::Task<> runEdit(Edit edit, QPointer<MiravaShellState> shell, std::shared_ptr<Prompts> prompts,
                      std::shared_ptr<bool> done) {
    // The parameters are taken by value because the coroutine outlives the call that starts it;
    // its frame keeps the copies, where references could be left dangling. The flag is set after
    // the co_await, so it tells that the edit has returned, not merely that its sheet has closed.
    switch (edit) {
    case Edit::profile:
        co_await editProfile(shell, prompts);
        break;
    case Edit::sign:
        co_await chooseSign(shell, prompts);
        break;
    case Edit::journal:
        co_await editJournal(shell, prompts);
        break;
    case Edit::assistant:
        co_await editAssistantName(shell, prompts);
        break;
    }
    *done = true;
}

// Types `text` key by key (QTest::keyClicks only knows Latin-1).
void type(QWidget* editor, const QString& text) {
    // The character travels in the event's text, so letters can go with Key_unknown; space gets
    // its real key code. sendEvent() delivers at once, so the text can be checked as soon as this
    // returns.
    for (const QChar ch : text) {
        const int key = ch.isSpace() ? int(Qt::Key_Space) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(editor, &release);
    }
}

} // namespace

// Lets QTest store an Edit in a data column and fetch it again. The macro specialises a template
// of Qt's, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

class TestProfilePrompts : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDataDir> m_dir;
    // Parent of the prompts' sheets, dialogs and overlays; the tests look for them among its
    // children.
    std::unique_ptr<QWidget> m_window;
    // The coroutines hold it through a QPointer, which becomes null when it is destroyed and does
    // not keep it alive.
    std::unique_ptr<MiravaShellState> m_shell;
    std::shared_ptr<WidgetPrompts> m_prompts;
    // Null until a test starts an edit. The coroutine shares it, so it can be set even after a
    // failed test has returned early.
    std::shared_ptr<bool> m_done;

    // The task runs at once up to its first wait, and dropping the returned object does not stop
    // it, so the flag is the only sign of the end. Each start gets a new flag, so that an earlier
    // edit's end is not taken for this one's.
    void start(Edit edit) {
        m_done = std::make_shared<bool>(false);
        runEdit(edit, m_shell.get(), m_prompts, m_done);
    }

    // The content may appear only after events have run, so it is polled for. On failure the QTRY
    // macro returns without a value, which this function cannot do; the lambda takes that return.
    // After a timeout the failure is recorded and the result is null.
    template <typename T> T* awaitContent() {
        T* content = nullptr;
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT((content = m_window->findChild<T*>()),
                                     mirava::test::patienceMs);
        }();
        return content;
    }

    // Must come before the checks of saved values, since the edit may still be writing after the
    // click on its button. A timeout is recorded as a failure but does not end the calling test.
    void awaitEnd() {
        [&] { QTRY_VERIFY_WITH_TIMEOUT(*m_done, mirava::test::patienceMs); }();
    }

    // The point lies in the overlay's top left corner, clear of the sheet or dialog, so the click
    // counts as closing without an answer.
    void clickOutside() {
        auto* overlay = m_window->findChild<Overlay*>();
        QVERIFY(overlay);
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(4, 4));
    }

    // Opens the settings anew, so it shows what was written and not what the state holds in
    // memory. An absent key gives nullopt, which differs from a stored empty text.
    std::optional<QString> stored(const QString& key) { return m_dir->openSettings()->text(key); }

private slots:
    void initTestCase() { theme::applyApplicationTheme(*qApp); }

    // Leaves a loaded state with known fields and no settings file. The fields are set in memory
    // only, so a file that exists later proves that an edit has written something.
    void init() {
        m_dir = std::make_unique<TempDataDir>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(480, 900);
        m_window->show();
        // Active and not just exposed, because keyboard focus, which several tests wait for, needs
        // an active window.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        ShellDependencies deps;
        deps.openSettings = [path = m_dir->settingsFilePath()] {
            return SettingsStore::open(path);
        };
        m_shell = std::make_unique<MiravaShellState>(std::move(deps));
        m_shell->edit([](ShellFields& f) {
            f.loading = false;
            f.userName = u"Мира"_s;
            f.phone = u"+7 900 000-00-00"_s;
            f.birthday = u"1990-03-07"_s;
            f.sign = u"pisces"_s;
            f.journalEntry = u"Утро у моря"_s;
        });
        m_prompts = std::make_shared<WidgetPrompts>(m_window.get());
    }

    // The order matters: closing the window ends the edits that wait on it, and the state has to
    // live until they have returned. The directory goes last, when nothing is left to write to it.
    void cleanup() {
        m_window.reset();
        // Anything still waiting on a closed window ends now.
        QTRY_VERIFY_WITH_TIMEOUT(!m_done || *m_done, mirava::test::patienceMs);
        m_shell.reset();
        m_prompts.reset();
        m_dir.reset();
    }

    void profileSheetSavesTheTypedValues() {
        start(Edit::profile);
        auto* sheet = awaitContent<ProfileSheet>();
        QCOMPARE(sheet->nameField()->text(), u"Мира"_s);
        QCOMPARE(sheet->phoneField()->text(), u"+7 900 000-00-00"_s);
        QCOMPARE(sheet->nameField()->editor()->accessibleName(), u"Имя (необязательно)"_s);
        QCOMPARE(sheet->phoneField()->editor()->accessibleName(), u"Телефон"_s);

        // An empty name is a valid answer and the phone is trimmed, " +7 911 " to "+7 911". The
        // name is stored as an empty text rather than left out: an absent key would not equal
        // QString(). Without a name the user no longer counts as onboarded.
        sheet->nameField()->setText(QString());
        sheet->phoneField()->setText(u" +7 911 "_s);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        awaitEnd();

        QCOMPARE(m_shell->fields().userName, QString());
        QCOMPARE(m_shell->fields().phone, u"+7 911"_s);
        QVERIFY(!m_shell->fields().onboarded());
        QCOMPARE(stored(u"mirava_name"_s), QString());
        QCOMPARE(stored(u"mirava_phone"_s), u"+7 911"_s);
    }

    // A name typed in lower case is saved with a capital, as onboarding does,
    // so Today greets "Ольга", not "ольга".
    void profileSheetCapitalisesATypedName() {
        start(Edit::profile);
        auto* sheet = awaitContent<ProfileSheet>();
        // The old name is cleared first, so that the typed "о" is the first letter. The rest comes
        // as key events, the way a user would enter it.
        sheet->nameField()->setText(QString());
        sheet->nameField()->editor()->setFocus();
        type(sheet->nameField()->editor(), u"ольга"_s);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        awaitEnd();
        QCOMPARE(m_shell->fields().userName, u"Ольга"_s);
        QCOMPARE(stored(u"mirava_name"_s), u"Ольга"_s);
    }

    // The main Return and the keypad's Enter are different key codes, so each is tried, and each
    // in a different field.
    void enterInAFieldSaves_data() {
        QTest::addColumn<bool>("inPhone");
        QTest::addColumn<int>("key");
        QTest::newRow("Return in the name") << false << int(Qt::Key_Return);
        QTest::newRow("keypad Enter in the phone") << true << int(Qt::Key_Enter);
    }

    // Enter saves what is typed, as the naming dialog does.
    void enterInAFieldSaves() {
        QFETCH(bool, inPhone);
        QFETCH(int, key);
        start(Edit::profile);
        auto* sheet = awaitContent<ProfileSheet>();
        sheet->nameField()->setText(u"Вера"_s);
        sheet->phoneField()->setText(u"+7 922"_s);
        QWidget* editor = (inPhone ? sheet->phoneField() : sheet->nameField())->editor();
        editor->setFocus(Qt::TabFocusReason);
        // The key must go to the field that has the focus, as it would for a user.
        QTRY_VERIFY_WITH_TIMEOUT(editor->hasFocus(), mirava::test::patienceMs);
        // A real keypad key carries this modifier, and a handler that compares modifiers exactly
        // would miss it.
        QTest::keyClick(editor, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        awaitEnd();

        QCOMPARE(m_shell->fields().userName, u"Вера"_s);
        QCOMPARE(m_shell->fields().phone, u"+7 922"_s);
        QCOMPARE(stored(u"mirava_phone"_s), u"+7 922"_s);
    }

    // The third argument of editProfile() asks for the phone as part of connecting, which changes
    // the field's caption.
    void phoneForTheConnection() {
        m_done = std::make_shared<bool>(false);
        // Everything is passed as a parameter and nothing captured: the lambda object dies at the
        // end of this statement, and captures would die with it while the coroutine still runs.
        // Parameters are copied into its frame.
        [](QPointer<MiravaShellState> s, std::shared_ptr<Prompts> p,
           std::shared_ptr<bool> d) -> QCoro::Task<> {
            co_await editProfile(s, p, true);
            *d = true;
        }(m_shell.get(), m_prompts, m_done);
        auto* sheet = awaitContent<ProfileSheet>();
        QCOMPARE(sheet->phoneField()->editor()->accessibleName(), u"Телефон для подключения"_s);
        clickOutside();
        awaitEnd();
    }

    void closingWithoutAnAnswerChangesNothing_data() {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("profile") << Edit::profile;
        QTest::newRow("sign") << Edit::sign;
        QTest::newRow("journal") << Edit::journal;
        QTest::newRow("assistant") << Edit::assistant;
    }
    // Closing by a click outside must neither change the state nor write. The journal also gets
    // some typed text first, so that a draft is really thrown away; for the other edits the lookup
    // is null and the typing is skipped.
    void closingWithoutAnAnswerChangesNothing() {
        QFETCH(Edit, edit);
        start(edit);
        // Waits for the overlay, which all four edits put up, and not for a content type that
        // differs between them.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->findChild<Overlay*>(), mirava::test::patienceMs);
        if (auto* journal = m_window->findChild<JournalSheet*>())
            type(journal->textField()->editor(), u" и вечер"_s);
        clickOutside();
        awaitEnd();
        QCOMPARE(m_shell->fields().userName, u"Мира"_s);
        QCOMPARE(m_shell->fields().sign, u"pisces"_s);
        QCOMPARE(m_shell->fields().journalEntry, u"Утро у моря"_s);
        QCOMPARE(m_shell->fields().assistantName, QString());
        // Even writing back the same values would create the file.
        QVERIFY(!QFile::exists(m_dir->settingsFilePath()));
    }

    void signChooserHasThreeColumnsOfOutlinedSigns() {
        start(Edit::sign);
        auto* sheet = awaitContent<SignSheet>();
        const QList<QPushButton*>& buttons = sheet->signButtons();
        QCOMPARE(buttons.size(), 12);
        QCOMPARE(buttons.first()->text(), u"♈ Овен"_s);
        QCOMPARE(buttons.last()->text(), u"♓ Рыбы"_s);
        // Before the first layout the positions mean nothing.
        QTRY_VERIFY_WITH_TIMEOUT(buttons.first()->width() > 0, mirava::test::patienceMs);
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->property("variant").toString(), u"outlined"_s);
            // i - i % 3 is the first button of the row: for i = 7 it is 6, so 7 must share its y
            // and lie to the right of 6. At i = 6 a new row begins, which must lie below button 5.
            QCOMPARE(buttons[i]->y(), buttons[i - i % 3]->y());
            if (i % 3)
                QVERIFY(buttons[i]->x() > buttons[i - 1]->x());
            else if (i)
                QVERIFY(buttons[i]->y() > buttons[i - 1]->y());
        }
        // The fifth sign in order from "♈ Овен". What is saved is its id, not the text on the
        // button.
        QTest::mouseClick(buttons[4], Qt::LeftButton);
        awaitEnd();
        QCOMPARE(m_shell->fields().sign, u"leo"_s);
        QCOMPARE(stored(u"mirava_sign"_s), u"leo"_s);
    }

    void journalFieldIsFocusedAndGrowsFromFiveToNineLines() {
        start(Edit::journal);
        auto* sheet = awaitContent<JournalSheet>();
        TextField* field = sheet->textField();
        QCOMPARE(field->text(), u"Утро у моря"_s);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), field->editor(),
                                  mirava::test::patienceMs);
        // Taken from the editor's own font, so the check holds for any font. With a spacing of 20
        // the field is 5 * 20 + 4 = 104 high at first and 9 * 20 + 4 = 184 at most.
        const int lineHeight = QFontMetrics(field->editor()->font()).lineSpacing();
        QCOMPARE(field->editor()->height(), 5 * lineHeight + 4);
        // Twelve lines, three more than the field grows to; the height has to stop at nine.
        field->setText(u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"_s);
        QCOMPARE(field->editor()->height(), 9 * lineHeight + 4);

        // Spaces and line breaks alone count as an empty entry, which replaces the old one both in
        // the state and in the store.
        field->setText(u"   \n  "_s);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        awaitEnd();
        QCOMPARE(m_shell->fields().journalEntry, QString());
        QCOMPARE(stored(u"mirava_journal_entry"_s), QString());
    }

    void assistantDialogStartsMaleWithTheNameFocused() {
        start(Edit::assistant);
        auto* dialog = awaitContent<AssistantNameDialog>();
        QCOMPARE(dialog->genderChoice()->gender(), u"male"_s);
        QCOMPARE(dialog->nameField()->hint(), u"Например, Марк"_s);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), dialog->nameField()->editor(),
                                  mirava::test::patienceMs);

        // The typed text has 25 characters and the field takes 24, so the last letter is refused
        // and "Вероника Александровна И" remains. Each word gets its capital while typing.
        type(dialog->nameField()->editor(), u"вероника александровна ив"_s);
        QCOMPARE(dialog->nameField()->text(), u"Вероника Александровна Ив"_s.left(24));
        // Changing the gender swaps the example in the hint and must leave the typed name alone.
        QTest::mouseClick(dialog->genderChoice()->segment(1), Qt::LeftButton);
        QCOMPARE(dialog->nameField()->hint(), u"Например, Анна"_s);
        QCOMPARE(dialog->nameField()->text().size(), 24);

        // The spaces around the name are trimmed on saving.
        dialog->nameField()->setText(u" Вероника "_s);
        auto* save = m_window->findChild<QPushButton*>(u"saveAssistantButton"_s);
        QTest::mouseClick(save, Qt::LeftButton);
        awaitEnd();
        QCOMPARE(m_shell->fields().assistantName, u"Вероника"_s);
        QCOMPARE(m_shell->fields().assistantGender, u"female"_s);
        QCOMPARE(stored(u"mirava_assistant_name"_s), u"Вероника"_s);
        QCOMPARE(stored(u"mirava_assistant_gender"_s), u"female"_s);
    }

    void assistantDialogLeavesEverythingOnCancelOrBlankName_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("cancel") << u"Отмена"_s;
        QTest::newRow("blank name") << u"Сохранить"_s;
    }
    // Two ways to leave with nothing saved: cancelling with a good new name, and saving with a
    // blank one. The gender is switched in both, so it must be dropped together with the name.
    void assistantDialogLeavesEverythingOnCancelOrBlankName() {
        QFETCH(QString, button);
        m_shell->edit([](ShellFields& f) {
            f.assistantName = u"Анна"_s;
            f.assistantGender = u"female"_s;
        });
        start(Edit::assistant);
        auto* dialog = awaitContent<AssistantNameDialog>();
        QCOMPARE(dialog->genderChoice()->gender(), u"female"_s);
        QCOMPARE(dialog->nameField()->text(), u"Анна"_s);
        dialog->nameField()->setText(button == u"Отмена" ? u"Марк"_s : u"   "_s);
        QTest::mouseClick(dialog->genderChoice()->segment(0), Qt::LeftButton);
        QPushButton* pressed = nullptr;
        // The buttons are told apart by their caption. Hidden ones are passed over, since a click
        // has to land on what the user sees.
        for (QPushButton* b : m_window->findChildren<QPushButton*>()) {
            if (b->text() == button && b->isVisible())
                pressed = b;
        }
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton);
        awaitEnd();
        QCOMPARE(m_shell->fields().assistantName, u"Анна"_s);
        QCOMPARE(m_shell->fields().assistantGender, u"female"_s);
        QVERIFY(!QFile::exists(m_dir->settingsFilePath()));
    }

    void shareCopiesTheTextAndSaysSo() {
        NetvaneDailyHoroscope forecast;
        forecast.symbol = u"♓"_s;
        forecast.signTitle = u"Рыбы"_s;
        forecast.overview = u"Тихий день."_s;
        forecast.tarotTitle = u"Звезда"_s;
        forecast.tarotMeaning = u"Надежда."_s;
        m_shell->edit([&forecast](ShellFields& f) { f.forecast = forecast; });
        // A different text goes in first, so that the clipboard can match only if the share has
        // replaced it.
        QApplication::clipboard()->setText(u"прежнее"_s);
        auto sheet =
            std::make_shared<QtShareSheet>(m_window.get(), std::make_shared<QtClipboard>());

        m_done = std::make_shared<bool>(false);
        [](QPointer<MiravaShellState> s, std::shared_ptr<ShareSheet> sh,
           std::shared_ptr<bool> d) -> QCoro::Task<> {
            co_await share(s, sh);
            *d = true;
        }(m_shell.get(), sheet, m_done);
        awaitEnd();

        // The expected text comes from the same function the shell's text is meant to come from,
        // so this checks that it arrives whole, not how it is worded.
        QCOMPARE(QApplication::clipboard()->text(), forecastShareText(forecast));
        QVERIFY(Snackbar::current(m_window.get()));
        QCOMPARE(Snackbar::current(m_window.get())->text(), u"Сообщение скопировано"_s);
    }

    void editorsHoldTheirLimits_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("limit");
        QTest::newRow("profile name") << u"name"_s << profile_text_limits::userName;
        QTest::newRow("profile phone") << u"phone"_s << profile_text_limits::phone;
        QTest::newRow("journal") << u"journal"_s << profile_text_limits::journalEntry;
    }

    // Typing past the limit changes nothing and the field shows why.
    void editorsHoldTheirLimits() {
        QFETCH(QString, editor);
        QFETCH(int, limit);
        // Both sheets are built without a window or prompts: the limits belong to the fields and
        // need no running edit.
        ProfileSheet profile(ProfileDraft{}, false);
        JournalSheet journal{QString()};
        TextField* field = editor == u"name"    ? profile.nameField()
                           : editor == u"phone" ? profile.phoneField()
                                                : journal.textField();
        // One short of the limit, so that of "12" the first digit fits and the second is refused.
        // With a limit of 80, 79 sevens and the "1" make 80 and the counter reads "80/80". Filling
        // with sevens makes the two typed digits easy to find.
        field->setText(QString(limit - 1, u'7'));
        // The counter is there before the limit is reached, not only once typing is refused.
        QVERIFY(field->isCounterShown());
        type(field->editor(), u"12"_s);
        QCOMPARE(field->text().size(), limit);
        QCOMPARE(field->text().count(u'1'), 1);
        QVERIFY(!field->text().contains(u'2'));
        QCOMPARE(field->counterText(), QString::number(limit) + u'/' + QString::number(limit));
        QVERIFY(!field->limitNote().isEmpty());
    }
};

QTEST_MAIN(TestProfilePrompts)
#include "tst_profile_prompts.moc"
