#pragma once

#include "platform/keychain_key_source.h"

#include <QByteArray>
#include <optional>

namespace mirava::test {

// Direct access to a credential store entry, to play a key that was lost or
// replaced behind the store's back. Each waits in a local event loop.
std::optional<QByteArray> readKeychainEntry(const KeychainEntry& entry);
void writeKeychainEntry(const KeychainEntry& entry, const QByteArray& bytes);
void deleteKeychainEntry(const KeychainEntry& entry);

// An entry of its own for one test, so that tests running side by side in one
// keyring never touch each other's keys.
KeychainEntry freshKeychainEntry();

} // namespace mirava::test
