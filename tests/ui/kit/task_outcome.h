#pragma once

#include <QCoro/QCoroTask>
#include <optional>

// Records the answer of a running task so that a test can keep driving the
// widgets while the task waits, then check `done` and `value`.
template <typename T> struct TaskOutcome {
    bool done = false;
    T value{};
};

template <typename T> QCoro::Task<> recordOutcome(QCoro::Task<T> task, TaskOutcome<T>* outcome) {
    outcome->value = co_await std::move(task);
    outcome->done = true;
}
