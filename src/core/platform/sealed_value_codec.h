#pragma once

#include "platform/encryption_key.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace mirava {

// The largest sealed value the store writes or reads (64 MiB); a larger file
// is treated as damaged.
inline constexpr qsizetype sealedValueSizeLimit = qsizetype(64) * 1024 * 1024;

// The sealed form of one stored value:
//   "MVSV"  magic
//   0x01    format version
//   24      random nonce, fresh for every value
//   …       the value's UTF-8 text encrypted with XChaCha20-Poly1305 (IETF),
//           followed by its 16-byte authentication tag
// The header and the value's key name are authenticated with it, so a file
// altered in any byte, sealed under another key name or with another secret
// key is rejected. Throws SecureStoreError when the value is too large or
// libsodium cannot start.
QByteArray sealValue(const EncryptionKey& key, const QString& keyName, const QString& value);

// The value sealed in `sealed`, or none when it is not a value sealed by
// sealValue with this key and key name (any damage, another format version,
// another key). Never fails otherwise, whatever the bytes.
std::optional<QString> openSealedValue(const EncryptionKey& key, const QString& keyName,
                                       QByteArrayView sealed);

} // namespace mirava
