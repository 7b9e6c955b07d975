#pragma once

#include "connection/netvane_client_lookup.h"

#include <QList>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

namespace mirava {

// An access lookup in progress that any number of callers wait for
// together. It ends once, with a record or a failure; every waiter then
// resumes from a fresh turn of the event loop with that same outcome.
class PendingAccessLookup : public std::enable_shared_from_this<PendingAccessLookup> {
public:
    bool finished() const { return m_finished; }
    void succeed(NetvaneClientLookup lookup);
    void fail(std::exception_ptr failure);

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<PendingAccessLookup> pending)
            : m_pending(std::move(pending)) {}
        bool await_ready() const noexcept { return m_pending->m_finished; }
        void await_suspend(std::coroutine_handle<> waiter) { m_pending->m_waiters.append(waiter); }
        NetvaneClientLookup await_resume() const;

    private:
        std::shared_ptr<PendingAccessLookup> m_pending;
    };

    // co_await pending->result(): the record, or the failure rethrown.
    Awaiter result() { return Awaiter(shared_from_this()); }

private:
    void resumeWaiters();

    bool m_finished = false;
    std::optional<NetvaneClientLookup> m_lookup;
    std::exception_ptr m_failure;
    QList<std::coroutine_handle<>> m_waiters;
};

} // namespace mirava
