/*
 * Waits that the test ends itself. The closure from pause() leads into wait(), which notes the
 * duration and then either yields one event loop turn or parks its coroutine handle in the gate
 * until release() posts it back.
 */
#include "support/pause_gate.h"

#include "async/event_loop_hop.h"

namespace mirava::test {

struct PauseGate::Held {
    PauseGate* gate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) { gate->m_held.append(waiter); }
    void await_resume() const noexcept {}
};

void PauseGate::release() {
    m_holding = false;
    // Emptied before any waiter resumes, so a wait held later never mixes with these.
    const QList<std::coroutine_handle<>> held = std::exchange(m_held, {});
    for (const std::coroutine_handle<> waiter : held) {
        // Queued, so no waiter runs inside release() itself.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
}

std::function<QCoro::Task<>(std::chrono::milliseconds)> PauseGate::pause() {
    return [gate = shared_from_this()](std::chrono::milliseconds duration) {
        return wait(gate, duration);
    };
}

QCoro::Task<> PauseGate::wait(std::shared_ptr<PauseGate> gate, std::chrono::milliseconds duration) {
    gate->asked.append(duration);
    if (gate->m_holding)
        co_await Held{gate.get()};
    else
        co_await nextEventLoopTurn();
}

} // namespace mirava::test
