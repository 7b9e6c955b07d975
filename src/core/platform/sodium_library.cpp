#include "platform/sodium_library.h"

#include "platform/secure_store.h"

#include <sodium.h>

namespace mirava {

void requireSodium() {
    // sodium_init is safe to call from several threads; the static makes
    // sure it runs once.
    static const bool started = sodium_init() >= 0;
    if (!started)
        throw SecureStoreError(QStringLiteral("The encryption library could not be initialised"));
}

} // namespace mirava
