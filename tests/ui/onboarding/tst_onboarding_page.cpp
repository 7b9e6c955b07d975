/*
 * Tests the onboarding page alone, with a fake clock and a Completion object in place of the
 * shell. init() builds a new Completion, window and page before every test function and data row,
 * and cleanup() destroys them. The tests act through mouse and key events, or set the birthday
 * directly in the page state, then read the labels, that state and the answers Completion
 * recorded. Setting hold before Continue stops the completion halfway, so the saving state can be
 * observed until release() is emitted.
 */
#include "kit/date_picker.h"
#include "kit/snackbar.h"
#include "kit/text_field.h"
#include "screens/onboarding/onboarding_page.h"
#include "screens/prompts/assistant_name_field.h"
#include "screens/prompts/gender_choice.h"
#include "support/fake_clock.h"
#include "support/patience.h"
#include "theme/application_theme.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoro/QCoroSignal>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

namespace {

const QDate today(2026, 3, 7);

// Plays the shell's completeOnboarding: records the answers and, when told
// to, holds until `release()`.
class Completion : public QObject {
    Q_OBJECT
public:
    // Filled before any wait, so a test can read the answers while the completion is still held.
    QList<OnboardingAnswers> given;
    bool hold = false;

    OnboardingPageState::Complete make() {
        // Captures this, so the Completion must outlive the page that keeps the callable. The
        // lambda only forwards to a member coroutine, whose frame holds the answers itself and
        // does not depend on the lambda's captures staying alive.
        return [this](OnboardingAnswers answers) { return complete(std::move(answers)); };
    }

signals:
    void release();

private:
    QCoro::Task<> complete(OnboardingAnswers answers) {
        given.append(answers);
        // Read at the moment of the call, so it must be set before Continue is pressed. The signal
        // is not remembered: release() resumes the coroutine only if it is emitted once the wait
        // has begun.
        if (hold)
            co_await qCoro(this, &Completion::release);
    }
};

QPushButton* buttonWithText(QWidget* window, const QString& text) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        // Hidden buttons are passed over, so a button with the same text that is not on screen
        // cannot be picked. The result is null when nothing matches.
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

} // namespace

class TestOnboardingPage : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Completion> m_completion;
    // Owned by the window as its child, never deleted here; usable from init() to cleanup().
    OnboardingPage* m_page = nullptr;

    // Types `text` key by key, as a keyboard would (QTest::keyClicks only
    // knows Latin-1).
    static void type(TextField* field, const QString& text) {
        field->editor()->setFocus();
        for (const QChar ch : text) {
            // The character travels in the event's text. The key code matters less, so characters
            // other than spaces are sent as an unknown key.
            const int key = ch.isSpace() ? int(Qt::Key_Space) : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(field->editor(), &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(field->editor(), &release);
        }
    }

    DatePicker* openPicker() {
        QTest::mouseClick(m_page->birthdayRow(), Qt::LeftButton);
        DatePicker* picker = nullptr;
        // On failure the QTRY macro leaves the enclosing function with a plain return, which does
        // not fit one that returns a pointer. The lambda gives it a void function to leave; after
        // a timeout the picker is null, so callers verify it.
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT((picker = m_window->findChild<DatePicker*>()),
                                     mirava::test::patienceMs);
        }();
        return picker;
    }

    void fillEverything() {
        QTest::mouseClick(m_page->genderChoice()->segment(1), Qt::LeftButton);
        type(m_page->assistantNameField(), u"анна"_s);
        type(m_page->nameField(), u"мира соколова"_s);
        type(m_page->phoneField(), u"+7 900 123-45-67"_s);
        // Goes straight to the state to keep the picker out of tests that are about something
        // else.
        m_page->state().setBirthday(QDate(1990, 3, 7));
    }

private slots:
    void initTestCase() { theme::applyApplicationTheme(*qApp); }

    void init() {
        m_completion = std::make_unique<Completion>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(480, 900);
        // The page takes its completion at construction, so the Completion has to exist before it.
        m_page = new OnboardingPage(m_completion->make(),
                                    std::make_shared<FakeClock>(QDateTime(today, QTime(10, 0))),
                                    m_window.get());
        m_page->resize(m_window->size());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() {
        // The window goes first and takes the page with it, because the page may still hold a
        // callable that points into the Completion.
        m_window.reset();
        m_completion.reset();
    }

    void startsEmpty() {
        // -1 means that neither gender is chosen. The hint below is nevertheless the male example,
        // the same one that choosing male gives.
        QCOMPARE(m_page->genderChoice()->currentIndex(), -1);
        QCOMPARE(m_page->birthdayLabel()->text(), u"Не выбрана"_s);
        QCOMPARE(m_page->continueButton()->text(), u"Продолжить"_s);
        QCOMPARE(m_page->assistantNameField()->hint(), u"Например, Марк"_s);
        QCOMPARE(m_page->assistantNameField()->counterText(), u"0/24"_s);
    }

    // The birthday row is as tall as its two lines need at every width:
    // nothing is cut off.
    void birthdayRowShowsBothLinesWhole_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("narrowest") << 360;
        QTest::newRow("default") << 480;
        QTest::newRow("wide") << 1280;
    }
    void birthdayRowShowsBothLinesWhole() {
        QFETCH(int, width);
        m_window->resize(width, 900);
        // The page is not in a layout, so it does not follow the window and is resized by hand.
        m_page->resize(m_window->size());
        const QPushButton* row = m_page->birthdayRow();
        const QLabel* date = m_page->birthdayLabel();
        // The row is laid out again some time after the resize, so the height is polled until it
        // matches what the text needs at its new width.
        QTRY_COMPARE_WITH_TIMEOUT(date->height(), date->heightForWidth(date->width()),
                                  mirava::test::patienceMs);
        // A lower limit that holds even at widths where the two lines need less.
        QVERIFY(row->height() >= 60);
        for (const QLabel* label : row->findChildren<QLabel*>()) {
            QVERIFY(row->rect().contains(label->geometry()));
            // An empty label has nothing to cut off and is exempt from the height check.
            if (!label->text().isEmpty())
                QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                         qPrintable(label->text()));
        }
    }

    void incompleteInputShowsTheMessageAndKeepsWhatWasTyped() {
        type(m_page->assistantNameField(), u"марк"_s);
        type(m_page->nameField(), u"мира"_s);
        // Two things are incomplete here: the phone has just four digits, and no gender has been
        // chosen. The other fields are filled, so the test can also see that they survive the
        // refusal.
        type(m_page->phoneField(), u"+7 900"_s);
        m_page->state().setBirthday(QDate(1990, 3, 7));

        QTest::mouseClick(m_page->continueButton(), Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(Snackbar::current(m_window.get()), mirava::test::patienceMs);
        QCOMPARE(Snackbar::current(m_window.get())->text(),
                 u"Заполните данные и выберите имя ассистента"_s);
        QVERIFY(m_completion->given.isEmpty());
        QCOMPARE(m_page->assistantNameField()->text(), u"Марк"_s);
        QCOMPARE(m_page->nameField()->text(), u"Мира"_s);
        QCOMPARE(m_page->phoneField()->text(), u"+7 900"_s);
        QCOMPARE(m_page->birthdayLabel()->text(), u"07.03.1990"_s);
        QCOMPARE(m_page->continueButton()->text(), u"Продолжить"_s);
    }

    void assistantFieldTakesTwentyFourCharacters() {
        // The alphabet string has exactly 24 letters, so the added one is the 25th and must be
        // dropped. The field, its counter and the page state have to agree on that.
        type(m_page->assistantNameField(), u"абвгдеёжзийклмнопрстуфхц"_s.left(24) + u"ш"_s);
        QCOMPARE(m_page->assistantNameField()->text().size(), 24);
        QCOMPARE(m_page->assistantNameField()->counterText(), u"24/24"_s);
        QCOMPARE(m_page->state().assistantNameInput().size(), 24);
    }

    void namesAreCapitalisedWordByWord() {
        type(m_page->assistantNameField(), u"анна мария"_s);
        // A hyphen starts a new word just as a space does, so both halves of the double surname
        // get a capital.
        type(m_page->nameField(), u"мира соколова-белова"_s);
        QCOMPARE(m_page->assistantNameField()->text(), u"Анна Мария"_s);
        QCOMPARE(m_page->nameField()->text(), u"Мира Соколова-Белова"_s);
    }

    void switchingGenderKeepsTheNameAndChangesTheHint() {
        // Typed before any gender is chosen, so the name has to survive the first choice as well
        // as the later switch.
        type(m_page->assistantNameField(), u"саша"_s);
        QTest::mouseClick(m_page->genderChoice()->segment(1), Qt::LeftButton);
        QCOMPARE(m_page->genderChoice()->gender(), u"female"_s);
        QCOMPARE(m_page->assistantNameField()->hint(), u"Например, Анна"_s);
        QCOMPARE(m_page->assistantNameField()->text(), u"Саша"_s);

        // Picking the selected option again keeps it.
        QTest::mouseClick(m_page->genderChoice()->segment(1), Qt::LeftButton);
        QCOMPARE(m_page->genderChoice()->gender(), u"female"_s);

        QTest::mouseClick(m_page->genderChoice()->segment(0), Qt::LeftButton);
        QCOMPARE(m_page->state().assistantGender(), u"male"_s);
        QCOMPARE(m_page->assistantNameField()->hint(), u"Например, Марк"_s);
        QCOMPARE(m_page->assistantNameField()->text(), u"Саша"_s);
    }

    void birthdayPickerRunsFrom1920ToToday() {
        DatePicker* picker = openPicker();
        QVERIFY(picker);
        QCOMPARE(picker->calendar()->minimumDate(), QDate(1920, 1, 1));
        QCOMPARE(picker->calendar()->maximumDate(), today);
        // With no birthday chosen yet the picker opens at 1 January 1990, not at the clock's day.
        QCOMPARE(picker->selectedDate(), QDate(1990, 1, 1));

        picker->setSelectedDate(QDate(1990, 3, 7));
        QTest::mouseClick(buttonWithText(m_window.get(), u"ОК"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->birthdayLabel()->text(), u"07.03.1990"_s,
                                  mirava::test::patienceMs);
        // The closed picker must be gone from the window before the next one is opened, or
        // openPicker() could find the old one.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<DatePicker*>(), mirava::test::patienceMs);

        // Opened again it starts at the picked date; cancelling keeps it.
        picker = openPicker();
        QVERIFY(picker);
        QCOMPARE(picker->selectedDate(), QDate(1990, 3, 7));
        // A different date is selected and then cancelled, so both the label and the state must
        // still hold the earlier one.
        picker->setSelectedDate(QDate(2001, 12, 31));
        QTest::mouseClick(buttonWithText(m_window.get(), u"Отмена"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<DatePicker*>(), mirava::test::patienceMs);
        QCOMPARE(m_page->birthdayLabel()->text(), u"07.03.1990"_s);
        QCOMPARE(m_page->state().birthday(), QDate(1990, 3, 7));
    }

    void continueHandsOverAndReadsSavingMeanwhile() {
        m_completion->hold = true;
        fillEverything();

        QTest::mouseClick(m_page->continueButton(), Qt::LeftButton);

        QTRY_COMPARE_WITH_TIMEOUT(m_completion->given.size(), 1, mirava::test::patienceMs);
        // The answers are already recorded, but the completion is suspended, so the page must
        // still read as saving. The disabled button keeps a second click from submitting again.
        QCOMPARE(m_page->continueButton()->text(), u"Сохраняем..."_s);
        QVERIFY(!m_page->continueButton()->isEnabled());
        // Refers into the list, which stays valid because nothing is appended after this point.
        const OnboardingAnswers& answers = m_completion->given.first();
        QCOMPARE(answers.name, u"Мира Соколова"_s);
        QCOMPARE(answers.phone, u"+7 900 123-45-67"_s);
        QCOMPARE(answers.birthday, QDate(1990, 3, 7));
        QCOMPARE(answers.assistantGender, u"female"_s);
        QCOMPARE(answers.assistantName, u"Анна"_s);

        // Resumes the held completion; the page then restores its button, which the test waits
        // for.
        emit m_completion->release();
        QTRY_COMPARE_WITH_TIMEOUT(m_page->continueButton()->text(), u"Продолжить"_s,
                                  mirava::test::patienceMs);
        QVERIFY(m_page->continueButton()->isEnabled());
    }
};

QTEST_MAIN(TestOnboardingPage)
#include "tst_onboarding_page.moc"
