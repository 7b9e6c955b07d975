#pragma once

#include "platform/encryption_key.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

namespace mirava {

// Where the encrypted store's key lives in the operating system's credential
// store (Windows Credential Manager, the Secret Service on Linux, the macOS
// keychain).
struct KeychainEntry {
    QString service;
    QString name;
};

// A key from the credential store, and whether it was created just now.
struct FetchedKey {
    std::shared_ptr<const EncryptionKey> key;
    bool created = false;
};

// Reads the key held in `entry`; when the entry does not exist, creates a
// fresh random key and saves it there first, under a lock that keeps two
// processes of the user from each saving their own. Waits as long as the
// credential store takes. Throws SecureStoreError when the credential store is missing,
// locked or refuses, or when the entry holds something that is not a key
// (which is then left as it is).
QCoro::Task<FetchedKey> fetchOrCreateKey(KeychainEntry entry);

} // namespace mirava
