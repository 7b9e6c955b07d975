#include "async/pending_work.h"

#include "async/event_loop_hop.h"
#include "async/signal_within.h"

namespace mirava {

void PendingWork::track(QCoro::Task<> task) {
    ++m_running;
    // The tracked run holds the counter alive however long the task runs.
    runTracked(shared_from_this(), std::move(task));
}

QCoro::Task<> PendingWork::runTracked(std::shared_ptr<PendingWork> work, QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        // The task has ended all the same.
    }
    work->finishOne();
}

void PendingWork::finishOne() {
    if (--m_running == 0)
        emit becameIdle();
}

QCoro::Task<bool> waitUntilIdle(std::shared_ptr<PendingWork> work,
                                std::chrono::milliseconds limit) {
    if (!work->idle())
        co_await signalWithin(work.get(), &PendingWork::becameIdle, limit);
    // The wait may end inside the last task's own signal; the caller goes on
    // from the event loop instead.
    co_await nextEventLoopTurn();
    co_return work->idle();
}

} // namespace mirava
