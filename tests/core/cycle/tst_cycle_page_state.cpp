#include "async/event_loop_hop.h"
#include "cycle/cycle_page_state.h"

#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

using namespace mirava;

namespace {

const QDate today(2026, 7, 15);

// A prompt that answers after one turn of the event loop, as a sheet would.
QCoro::Task<std::optional<CycleSettings>> answerLater(std::optional<CycleSettings> answer) {
    // The parameter is taken by value because it has to live in the coroutine frame across this
    // suspension, after the caller's argument is gone.
    co_await nextEventLoopTurn();
    co_return answer;
}

QCoro::Task<> storeLater(QList<CycleSettings>* saved, CycleSettings settings) {
    co_await nextEventLoopTurn();
    // The list belongs to the test and is reached through a pointer, so it has to outlive the
    // task.
    saved->append(settings);
}

QCoro::Task<> failLater(CycleSettings) {
    co_await nextEventLoopTurn();
    // The exception is kept in the task and thrown again where the task is awaited, which is
    // inside edit().
    throw std::runtime_error("disk full");
}

} // namespace

class TestCyclePageState : public QObject {
    Q_OBJECT
private slots:
    void confirmedSettingsAreSavedThenShown() {
        QList<CycleSettings> saved;
        // Starts with a value, so the later comparison with nullopt fails if the prompt is not
        // called at all.
        std::optional<CycleSettings> offered = CycleSettings(QDate(2000, 1, 1));
        const CycleSettings chosen(today, 30, 6);
        CyclePageState state(
            std::nullopt, today, [&saved](CycleSettings s) { return storeLater(&saved, s); },
            [&offered, chosen](std::optional<CycleSettings> initial) {
                offered = initial;
                return answerLater(chosen);
            });
        QSignalSpy shown(&state, &CyclePageState::settingsChanged);

        QCoro::waitFor(state.edit());

        QCOMPARE(offered, std::nullopt);
        QCOMPARE(saved, QList<CycleSettings>{chosen});
        QCOMPARE(state.settings(), chosen);
        QCOMPARE(shown.count(), 1);
        QVERIFY(!state.isEditing());
    }

    void theSheetIsPrefilledWithTheShownSettings() {
        const CycleSettings current(QDate(2026, 7, 1), 33, 3);
        std::optional<CycleSettings> offered;
        // The return type is spelled out because a coroutine can't deduce it. The co_return makes
        // the empty body a coroutine that finishes at once.
        CyclePageState state(
            current, today, [](CycleSettings) -> QCoro::Task<> { co_return; },
            [&offered](std::optional<CycleSettings> initial) {
                offered = initial;
                return answerLater(std::nullopt);
            });
        QSignalSpy shown(&state, &CyclePageState::settingsChanged);

        QCoro::waitFor(state.edit());

        QCOMPARE(offered, current);
        QCOMPARE(state.settings(), current);
        // An empty answer means the sheet was cancelled: nothing is saved and no change is
        // signalled.
        QCOMPARE(shown.count(), 0);
    }

    void failedSaveKeepsTheShownSettings() {
        CyclePageState state(std::nullopt, today, failLater, [](std::optional<CycleSettings>) {
            return answerLater(CycleSettings(today));
        });
        QSignalSpy shown(&state, &CyclePageState::settingsChanged);
        QSignalSpy failed(&state, &CyclePageState::saveFailed);

        // That this returns at all shows edit() handles the failure itself. The error reaches the
        // page through saveFailed, not as an exception.
        QCoro::waitFor(state.edit());

        QCOMPARE(state.settings(), std::nullopt);
        QCOMPARE(shown.count(), 0);
        QCOMPARE(failed.count(), 1);
        QVERIFY(!state.isEditing());
    }

    void oneEditAtATime() {
        int prompts = 0;
        CyclePageState state(
            std::nullopt, today, [](CycleSettings) -> QCoro::Task<> { co_return; },
            [&prompts](std::optional<CycleSettings>) {
                ++prompts;
                return answerLater(std::nullopt);
            });
        // The task starts running when called and is suspended in the prompt here. The second
        // edit() has to end without prompting while the first is still held, or the count below
        // would be 2.
        QCoro::Task<> first = state.edit();
        QCoro::waitFor(state.edit());
        QCoro::waitFor(std::move(first));
        QCOMPARE(prompts, 1);
    }

    void stateGoneWhileTheSheetIsOpenSavesNothing() {
        QList<CycleSettings> saved;
        auto* state = new CyclePageState(
            std::nullopt, today, [&saved](CycleSettings s) { return storeLater(&saved, s); },
            [](std::optional<CycleSettings>) { return answerLater(CycleSettings(today)); });
        QCoro::Task<> editing = state->edit();
        // The state goes while edit() waits for the sheet. The task still has to run to its end,
        // and the answer, though it holds settings, must not reach the save function.
        delete state;
        QCoro::waitFor(std::move(editing));
        QVERIFY(saved.isEmpty());
    }

    void monthNavigation_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("steps");
        // The expected month is given by its first day, whatever the day of the month at the
        // start: 31 March 2026 shows as 1 March 2026.
        QTest::addColumn<QDate>("month");
        QTest::newRow("back from January") << QDate(2027, 1, 20) << -1 << QDate(2026, 12, 1);
        QTest::newRow("on from December") << QDate(2026, 12, 31) << 1 << QDate(2027, 1, 1);
        QTest::newRow("stays") << QDate(2026, 3, 31) << 0 << QDate(2026, 3, 1);
        QTest::newRow("far back") << QDate(2026, 7, 15) << -30 << QDate(2024, 1, 1);
        QTest::newRow("far on") << QDate(2026, 7, 15) << 25 << QDate(2028, 8, 1);
    }
    void monthNavigation() {
        QFETCH(QDate, start);
        QFETCH(int, steps);
        QFETCH(QDate, month);
        CyclePageState state(
            std::nullopt, start, [](CycleSettings) -> QCoro::Task<> { co_return; },
            [](std::optional<CycleSettings>) { return answerLater(std::nullopt); });
        QSignalSpy moved(&state, &CyclePageState::monthChanged);
        // The sign of steps picks the direction. At most one of the two loops runs, and neither
        // does for 0.
        for (int i = 0; i < steps; ++i)
            state.showNextMonth();
        for (int i = 0; i > steps; --i)
            state.showPreviousMonth();
        QCOMPARE(state.month(), month);
        QCOMPARE(moved.count(), std::abs(steps));
    }
};

QTEST_GUILESS_MAIN(TestCyclePageState)
#include "tst_cycle_page_state.moc"
