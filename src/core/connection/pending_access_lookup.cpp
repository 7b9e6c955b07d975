#include "connection/pending_access_lookup.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace mirava {

void PendingAccessLookup::succeed(NetvaneClientLookup lookup) {
    m_lookup = std::move(lookup);
    resumeWaiters();
}

void PendingAccessLookup::fail(std::exception_ptr failure) {
    m_failure = std::move(failure);
    resumeWaiters();
}

// Resumed one by one from the event loop, so that no waiter runs inside the
// code that finished the lookup.
void PendingAccessLookup::resumeWaiters() {
    m_finished = true;
    const QList<std::coroutine_handle<>> waiters = std::exchange(m_waiters, {});
    for (const std::coroutine_handle<> waiter : waiters) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
}

NetvaneClientLookup PendingAccessLookup::Awaiter::await_resume() const {
    if (m_pending->m_failure)
        std::rethrow_exception(m_pending->m_failure);
    return *m_pending->m_lookup;
}

} // namespace mirava
