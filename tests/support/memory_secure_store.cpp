#include "support/memory_secure_store.h"

#include "async/event_loop_hop.h"

namespace mirava {
namespace {

void failWhen(bool unavailable) {
    if (unavailable)
        throw SecureStoreError(QStringLiteral("No credential store is available"));
}

} // namespace

// Each operation resumes from a later turn of the event loop, as a real
// store that waits for the credential store and the disk does.
QCoro::Task<std::optional<QString>> MemorySecureStore::read(QString key) {
    co_await nextEventLoopTurn();
    failWhen(unavailable);
    const auto it = values.constFind(key);
    if (it == values.cend())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<> MemorySecureStore::write(QString key, QString value) {
    co_await nextEventLoopTurn();
    failWhen(unavailable);
    values.insert(key, value);
    writtenKeys.append(key);
}

QCoro::Task<> MemorySecureStore::remove(QString key) {
    co_await nextEventLoopTurn();
    failWhen(unavailable);
    values.remove(key);
    removedKeys.append(key);
}

} // namespace mirava
