#include "support/memory_secure_store.h"

#include "async/event_loop_hop.h"

#include <utility>

namespace mirava {
namespace {

void failWhen(bool unavailable) {
    if (unavailable)
        throw SecureStoreError(QStringLiteral("No credential store is available"));
}

} // namespace

// Each operation resumes from a later turn of the event loop, as a real
// store that waits for the credential store and the disk does.
QCoro::Task<SecureRead> MemorySecureStore::readEntry(QString key) {
    co_await nextEventLoopTurn();
    failWhen(unavailable);
    SecureRead found = std::exchange(damageFound, SecureRead());
    const auto it = values.constFind(key);
    if (it != values.cend())
        found.value = *it;
    co_return found;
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
