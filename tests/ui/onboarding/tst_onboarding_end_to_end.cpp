/*
 * Runs a first start from an empty settings folder to the Today section, with a reference service
 * process and a fake clock. The shell must finish loading first; then an onboarding page built on
 * the shell's state is placed in a second window and filled in through mouse and key events.
 * Continue passes the answers to that shared state, which the test polls until the user is
 * onboarded and the forecast has arrived. Work between these steps is asynchronous, so the waits
 * are part of the required order.
 */
#include "kit/date_picker.h"
#include "kit/text_field.h"
#include "net/requests_in_flight.h"
#include "platform/settings_store.h"
#include "screens/onboarding/onboarding_page.h"
#include "screens/onboarding/shell_onboarding_page.h"
#include "screens/prompts/assistant_name_field.h"
#include "screens/prompts/gender_choice.h"
#include "screens/shell/mirava_shell.h"
#include "shell/application_collaborators.h"
#include "shell/mirava_shell_state.h"
#include "support/fake_clock.h"
#include "support/patience.h"
#include "support/reference_service_process.h"
#include "theme/application_theme.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

namespace {

// The fake clock stands on this day, which fixes the forecast date expected below whatever day the
// test runs.
const QDate today(2026, 3, 7);

// Types `text` key by key (QTest::keyClicks only knows Latin-1).
void type(TextField* field, const QString& text) {
    field->editor()->setFocus();
    for (const QChar ch : text) {
        const int key = ch.isSpace() ? int(Qt::Key_Space) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        // sendEvent delivers at once, so the field has handled one character before the next is
        // built, and events on the stack are enough.
        QApplication::sendEvent(field->editor(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field->editor(), &release);
    }
}

} // namespace

class TestOnboardingEndToEnd : public QObject {
    Q_OBJECT
private slots:
    // Requests sent without being awaited (usage events, pictures) are ended
    // here, while the application object exists, not left suspended at exit.
    void cleanupTestCase() {
        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(mirava::test::patienceMs)));
    }

    void initTestCase() { theme::applyApplicationTheme(*qApp); }

    // A first start against the reference service: the user fills in the
    // onboarding page and lands on Today with her sign's fresh forecast.
    void firstStartLandsOnTodayWithTheDerivedSign() {
        // Declared before the shell and therefore destroyed after it: the settings folder and the
        // service process outlive whatever still uses them.
        QTemporaryDir data;
        const ReferenceServiceProcess service;
        ShellDependencies deps;
        deps.clock = std::make_shared<FakeClock>(QDateTime(today, QTime(9, 0)));
        deps.openSettings = [path = data.filePath(u"settings.json"_s)] {
            return SettingsStore::open(path);
        };
        deps.service = service.serviceConfig();
        // Built from the service and the clock, so both have to be set first, and before deps is
        // moved into the state.
        deps.collaborators = applicationCollaborators(deps.service, deps.clock);
        MiravaShell shell(new MiravaShellState(std::move(deps)));
        shell.resize(480, 900);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        // Until loading ends, a false onboarded() would not prove that the settings are empty.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.state().fields().loading, mirava::test::patienceMs);
        QVERIFY(!shell.state().fields().onboarded());

        QWidget window;
        window.resize(480, 900);
        auto* page = static_cast<OnboardingPage*>(shellOnboardingPage(shell.state()));
        // The window now owns the page. It is declared after the shell, so the page is destroyed
        // before the state it works on.
        page->setParent(&window);
        page->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(page->genderChoice()->segment(1), Qt::LeftButton);
        type(page->assistantNameField(), u"анна"_s);
        type(page->nameField(), u"мира"_s);
        type(page->phoneField(), u"+7 900 123-45-67"_s);
        QTest::mouseClick(page->birthdayRow(), Qt::LeftButton);
        DatePicker* picker = nullptr;
        // The assignment inside the condition is intended: each poll searches again and keeps the
        // result, and null means try once more.
        QTRY_VERIFY_WITH_TIMEOUT((picker = window.findChild<DatePicker*>()),
                                 mirava::test::patienceMs);
        picker->setSelectedDate(QDate(1990, 3, 7));
        // Setting the date only moves the selection; Return on the calendar is what confirms it.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(picker->calendar(), &enter);
        // The choice reaches the page later, and Continue pressed before that would find no
        // birthday.
        QTRY_COMPARE_WITH_TIMEOUT(page->state().birthday(), QDate(1990, 3, 7),
                                  mirava::test::patienceMs);

        QTest::mouseClick(page->continueButton(), Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(shell.state().fields().onboarded(), mirava::test::patienceMs);
        // Presence is tested before the sign is read, because the forecast arrives after
        // onboarding. The sign was never entered: it follows from the birthday, as 7 March falls
        // in Pisces.
        QTRY_VERIFY_WITH_TIMEOUT(shell.state().fields().forecast &&
                                     shell.state().fields().forecast->sign == u"pisces",
                                 mirava::test::patienceMs);
        const ShellFields& fields = shell.state().fields();
        QCOMPARE(fields.forecastStatus, u"Прогноз обновлён сегодня"_s);
        QCOMPARE(fields.forecast->date, u"2026-03-07"_s);
        QCOMPARE(fields.sign, u"pisces"_s);
        // Both names were typed in lower case; the capitals come from the application.
        QCOMPARE(fields.userName, u"Мира"_s);
        QCOMPARE(fields.assistantName, u"Анна"_s);
        QCOMPARE(fields.assistantGender, u"female"_s);
        QCOMPARE(fields.birthday, u"1990-03-07"_s);
        QCOMPARE(fields.section, u"today"_s);
        auto* sections = shell.findChild<QStackedWidget*>(u"sectionPages"_s);
        QVERIFY(sections->isVisible());
        // Checked in the shell's own window: finishing in the second window must have switched the
        // shell too.
        QCOMPARE(sections->currentWidget(), shell.sectionPage(u"today"_s));
    }
};

QTEST_MAIN(TestOnboardingEndToEnd)
#include "tst_onboarding_end_to_end.moc"
