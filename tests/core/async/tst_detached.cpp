/*
 * Checks that a task given to runDetached outlives the call and that its exception does not reach
 * the caller. Both coroutines first hop through the event loop, then report through a flag owned
 * by the test.
 */
#include "async/detached.h"
#include "async/event_loop_hop.h"
#include "support/patience.h"

#include <QTest>
#include <stdexcept>

using namespace mirava;

namespace {

QCoro::Task<> setAfterHop(bool* flag) {
    co_await nextEventLoopTurn();
    *flag = true;
}

QCoro::Task<> throwAfterHop(bool* reached) {
    co_await nextEventLoopTurn();
    *reached = true;
    throw std::runtime_error("background failure");
}

} // namespace

class TestDetached : public QObject {
    Q_OBJECT
private slots:
    void detachedWorkRunsToItsEnd() {
        bool done = false;
        runDetached(setAfterHop(&done));
        // The task is still suspended at its hop.
        QVERIFY(!done);
        QTRY_VERIFY_WITH_TIMEOUT(done, mirava::test::patienceMs);
    }
    void failureOfDetachedWorkIsSwallowed() {
        bool reached = false;
        runDetached(throwAfterHop(&reached));
        QTRY_VERIFY_WITH_TIMEOUT(reached, mirava::test::patienceMs);
        // The flag is set before the throw, so the loop runs on for the exception.
        QTest::qWait(10);
    }
};

QTEST_GUILESS_MAIN(TestDetached)
#include "tst_detached.moc"
