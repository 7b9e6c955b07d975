#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <chrono>
#include <memory>

namespace mirava {

// Counts background tasks that are still running and says when the last one
// has ended, so that a caller can wait for a group of them with a bound.
// Always held by a shared pointer: each tracked task keeps it alive.
class PendingWork : public QObject, public std::enable_shared_from_this<PendingWork> {
    Q_OBJECT
public:
    // Runs `task` to its end, counting it as pending until then; its failure
    // is dropped (the task reports its own outcome).
    void track(QCoro::Task<> task);
    bool idle() const { return m_running == 0; }

signals:
    void becameIdle();

private:
    void finishOne();
    static QCoro::Task<> runTracked(std::shared_ptr<PendingWork> work, QCoro::Task<> task);

    int m_running = 0;
};

// Waits until every task tracked by `work` has ended or `limit` has passed;
// true when they all ended. Resumes from a fresh turn of the event loop.
QCoro::Task<bool> waitUntilIdle(std::shared_ptr<PendingWork> work, std::chrono::milliseconds limit);

} // namespace mirava
