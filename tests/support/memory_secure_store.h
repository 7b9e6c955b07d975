#pragma once

#include "platform/secure_store.h"

#include <QHash>
#include <QStringList>

namespace mirava {

// An encrypted store held in memory, for tests of what is kept in it. While
// `unavailable` is set every operation fails as a store without a credential
// store does, changing nothing. Records the keys written and removed. What
// `damageFound` holds is told by the next read, as a store that had to move
// an unreadable file aside tells it.
class MemorySecureStore final : public SecureStore {
public:
    QHash<QString, QString> values;
    bool unavailable = false;
    QStringList writtenKeys;
    QStringList removedKeys;
    SecureRead damageFound;

    QCoro::Task<SecureRead> readEntry(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
};

} // namespace mirava
