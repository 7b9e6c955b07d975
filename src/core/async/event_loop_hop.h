#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>

namespace mirava {

// Resumes the awaiting coroutine from a fresh turn of the event loop.
// QCoro resumes a coroutine inside the signal that finished the awaited
// object; hopping once lets that signal return before the object is torn down.
struct EventLoopHop {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

inline EventLoopHop nextEventLoopTurn() { return {}; }

} // namespace mirava
