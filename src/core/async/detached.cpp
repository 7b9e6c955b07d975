#include "async/detached.h"

namespace mirava {
namespace {

QCoro::Task<> swallowFailure(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        // Background work reports nothing by design.
    }
}

} // namespace

void runDetached(QCoro::Task<> task) { swallowFailure(std::move(task)); }

} // namespace mirava
