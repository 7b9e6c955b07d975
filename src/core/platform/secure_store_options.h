#pragma once

#include "platform/keychain_key_source.h"
#include "platform/secure_store.h"

#include <chrono>

namespace mirava {

// How an encrypted store finds its key. openSecureStore uses the defaults;
// tests name an entry of their own and a shorter wait.
struct SecureStoreOptions {
    KeychainEntry keyEntry{QStringLiteral("Mirava"), QStringLiteral("secure-store-key")};
    // The longest wait for the credential store before an operation fails,
    // so that a hung keyring cannot hang the application.
    std::chrono::milliseconds keyWaitLimit{5000};
};

// The subfolder of the data folder that holds the encrypted files.
inline QString secureStoreFolder(const QString& dataFolder) {
    return dataFolder + QStringLiteral("/secure");
}

// An encrypted store over `dataFolder` with the key described by `options`.
// Opening reads and loads nothing.
std::shared_ptr<SecureStore> openSecureStore(const QString& dataFolder, SecureStoreOptions options);

} // namespace mirava
