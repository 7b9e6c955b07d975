#pragma once

#include "platform/encryption_key.h"
#include "platform/keychain_key_source.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <memory>

namespace mirava {

// The key held in `entry` (created there if missing, which every caller of
// that fetch is told), waiting at most
// `limit` for the credential store. Callers that ask while a fetch of the
// same entry is under way share it, so the key is created once however many
// stores ask at once. A fetch that outlives its callers' waits still runs to
// its end; a later call starts a new one. Throws SecureStoreError, also when
// the wait runs out. Use on the UI thread only.
QCoro::Task<FetchedKey> obtainKey(KeychainEntry entry, std::chrono::milliseconds limit);

} // namespace mirava
