/*
 * Drives the Today page's assistant nudge for the cycle module against a real shell state. Each
 * test builds its own Shell, whose state edits emit a change signal that pushes fresh values into
 * the page; a click on the nudge goes back through the actions into the state. The tests then read
 * the section, the nudge and the cycle settings from both ends of that loop.
 */
#include "cycle/cycle_shell_actions.h"
#include "platform/settings_store.h"
#include "screens/cycle/cycle_hero.h"
#include "screens/cycle/cycle_page.h"
#include "screens/cycle/cycle_setup_sheet.h"
#include "screens/today/assistant_nudge_card.h"
#include "screens/today/today_page.h"
#include "shell/mirava_shell_state.h"
#include "support/fake_clock.h"
#include "support/patience.h"
#include "support/temp_data_dir.h"
#include "theme/application_theme.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

using namespace mirava;

namespace {

QCoro::Task<QByteArray> noNetwork(QUrl) {
    // The co_return below makes this function a coroutine, so the exception is stored in the task
    // and surfaces where it is awaited, not at the call.
    throw std::runtime_error("no network in this test");
    co_return QByteArray();
}

// The shell with a real settings file, and the Today and cycle screens wired
// to its actions as the shell wires them.
struct Shell {
    Shell() : clock(std::make_shared<FakeClock>(QDateTime(QDate(2026, 7, 15), QTime(9, 0)))) {
        ShellDependencies dependencies;
        dependencies.clock = clock;
        const QString file = dir.settingsFilePath();
        // The path is captured by value, so the opener stays valid after this constructor returns.
        dependencies.openSettings = [file] { return SettingsStore::open(file); };
        state = std::make_unique<MiravaShellState>(std::move(dependencies));
        state->edit([](ShellFields& fields) { fields.loading = false; });

        window.resize(480, 900);
        MiravaShellState* shell = state.get();
        TodayActions actions;
        // The other callbacks are empty but callable; the tests here only follow the cycle action.
        actions.chooseSign = [] {};
        actions.share = [] {};
        actions.editJournal = [] {};
        actions.refreshForecast = [] {};
        actions.openCycleFromAssistant = [shell] { openCycleFromAssistant(*shell); };
        today = new TodayPage(clock, actions, noNetwork, &window);
        today->setGeometry(window.rect());
        QObject::connect(shell, &MiravaShellState::changed, today,
                         [this] { today->setValues(todayValuesFrom(state->fields())); });
        // The connection covers later changes only, so the current fields are pushed once by hand.
        today->setValues(todayValuesFrom(state->fields()));
        window.show();
    }

    void setCycleModule(bool enabled) {
        state->edit([enabled](ShellFields& fields) {
            if (enabled)
                fields.enabledModules.insert(u"cycle"_qs);
            else
                fields.enabledModules.remove(u"cycle"_qs);
        });
    }

    // Members are destroyed in reverse order: the window takes its pages down first, while the
    // state their callbacks point to still exists, and the directory goes last.
    TempDataDir dir;
    std::shared_ptr<FakeClock> clock;
    std::unique_ptr<MiravaShellState> state;
    QWidget window;
    TodayPage* today;
};

} // namespace

class TestCycleTodayNudge : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        theme::applyApplicationTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

    void nudgeOpensTheCycleSection() {
        Shell shell;
        shell.setCycleModule(true);
        AssistantNudgeCard* nudge = shell.today->nudgeCard();
        QCOMPARE(nudge->moduleId(), u"cycle"_qs);
        QCOMPARE(nudge->button()->text(), u"Заполнить цикл"_qs);
        QTest::mouseClick(nudge->button(), Qt::LeftButton);
        QCOMPARE(shell.state->fields().section, u"cycle"_qs);
        // The nudge only switches the section; the setup sheet must not open by itself.
        QVERIFY(!shell.window.findChild<CycleSetupSheet*>());
    }

    // A nudge still on screen after the module was switched off does nothing.
    void nudgeWithTheModuleOffDoesNothing() {
        Shell shell;
        shell.setCycleModule(true);
        QPushButton* button = shell.today->nudgeCard()->button();
        QCOMPARE(button->text(), u"Заполнить цикл"_qs);
        // Cutting the page off from state changes keeps the old nudge on screen, so the click
        // below reaches the action with the module already disabled.
        shell.state->disconnect(shell.today);
        shell.setCycleModule(false);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(shell.state->fields().section, u"today"_qs);
    }

    void savedSettingsRemoveTheCycleNudge() {
        Shell shell;
        shell.setCycleModule(true);
        QCOMPARE(shell.today->nudgeCard()->moduleId(), u"cycle"_qs);
        // The save callback holds a QPointer, which reads null once the state is destroyed, where
        // a raw pointer would dangle.
        const QPointer<MiravaShellState> state(shell.state.get());
        auto* cycle = new CyclePage(
            shell.state->fields().cycleSettings, shell.clock,
            [state](CycleSettings s) { return saveCycle(state, s); }, &shell.window);
        cycle->setGeometry(shell.window.rect());
        cycle->show();
        QTest::mouseClick(cycle->addButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shell.window.findChild<CycleSetupSheet*>(),
                                 mirava::test::patienceMs);
        QTest::mouseClick(shell.window.findChild<CycleSetupSheet*>()->saveButton(), Qt::LeftButton);
        // The hero appears only some time after the save click, so it is waited for; the state and
        // the nudge are checked after that.
        QTRY_VERIFY_WITH_TIMEOUT(cycle->hero(), mirava::test::patienceMs);
        QVERIFY(shell.state->fields().cycleSettings.has_value());
        QVERIFY(shell.today->nudgeCard()->moduleId() != u"cycle"_qs);
        QVERIFY(shell.today->nudgeCard()->button()->text() != u"Заполнить цикл"_qs);
    }
};

QTEST_MAIN(TestCycleTodayNudge)
#include "tst_cycle_today_nudge.moc"
