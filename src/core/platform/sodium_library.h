#pragma once

namespace mirava {

// Initialises libsodium the first time it is called, from any thread; later
// calls return at once. Throws SecureStoreError when the library cannot start.
void requireSodium();

} // namespace mirava
