#pragma once

#include <QCoro/QCoroTask>
#include <memory>

// Records the answer of a running task so that a test can keep driving the
// widgets while the task waits, then check `done` and `value`. The record is
// shared with the task, so a test that stops early leaves nothing dangling.
template <typename T> struct TaskOutcome {
    bool done = false;
    T value{};
};

template <typename T>
QCoro::Task<> recordOutcome(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome) {
    T value = co_await std::move(task);
    outcome->value = std::move(value);
    outcome->done = true;
}

template <typename T> std::shared_ptr<TaskOutcome<T>> trackTask(QCoro::Task<T> task) {
    auto outcome = std::make_shared<TaskOutcome<T>>();
    recordOutcome(std::move(task), outcome);
    return outcome;
}
