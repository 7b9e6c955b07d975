#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

namespace mirava::test {

// Stands in for the real waits between retries: records every wait asked
// for and ends it on the next turn of the event loop, or, while held, only
// once the test releases it.
class PauseGate : public std::enable_shared_from_this<PauseGate> {
public:
    QList<std::chrono::milliseconds> asked;

    void hold() { m_holding = true; }
    // Ends the waits held so far and stops holding.
    void release();
    // Waits currently held.
    bool anyHeld() const { return !m_held.isEmpty(); }

    // The shell's pause.
    std::function<QCoro::Task<>(std::chrono::milliseconds)> pause();

private:
    struct Held;
    static QCoro::Task<> wait(std::shared_ptr<PauseGate> gate, std::chrono::milliseconds duration);

    bool m_holding = false;
    QList<std::coroutine_handle<>> m_held;
};

} // namespace mirava::test
