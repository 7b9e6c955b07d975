#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>

namespace mirava {
namespace detail {

template <typename T>
QCoro::Task<> runToEnd(QCoro::Task<T> task, std::optional<T>* result, std::exception_ptr* failure,
                       bool* done, QEventLoop* loop) {
    try {
        result->emplace(co_await std::move(task));
    } catch (...) {
        *failure = std::current_exception();
    }
    *done = true;
    loop->quit();
}

inline QCoro::Task<> runToEnd(QCoro::Task<> task, std::exception_ptr* failure, bool* done,
                              QEventLoop* loop) {
    try {
        co_await std::move(task);
    } catch (...) {
        *failure = std::current_exception();
    }
    *done = true;
    loop->quit();
}

} // namespace detail

// Runs a local event loop until `task` ends and returns its value or rethrows
// its exception. (QCoro::waitFor of QCoro 0.8 never returns when the task
// throws.) Tests only: the application never nests event loops.
template <typename T> T waitForTask(QCoro::Task<T> task) {
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr failure;
    bool done = false;
    detail::runToEnd(std::move(task), &result, &failure, &done, &loop);
    if (!done)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

inline void waitForTask(QCoro::Task<> task) {
    QEventLoop loop;
    std::exception_ptr failure;
    bool done = false;
    detail::runToEnd(std::move(task), &failure, &done, &loop);
    if (!done)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace mirava
