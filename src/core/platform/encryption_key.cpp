#include "platform/encryption_key.h"

#include "platform/sodium_library.h"

#include <sodium.h>

namespace mirava {

std::shared_ptr<const EncryptionKey> EncryptionKey::generate() {
    requireSodium();
    std::shared_ptr<EncryptionKey> key(new EncryptionKey);
    randombytes_buf(key->m_bytes.data(), key->m_bytes.size());
    return key;
}

std::shared_ptr<const EncryptionKey> EncryptionKey::fromBytes(QByteArrayView bytes) {
    if (bytes.size() != size)
        return nullptr;
    std::shared_ptr<EncryptionKey> key(new EncryptionKey);
    std::copy(bytes.begin(), bytes.end(), key->m_bytes.begin());
    return key;
}

EncryptionKey::~EncryptionKey() {
    sodium_memzero(m_bytes.data(), m_bytes.size());
}

QByteArray EncryptionKey::copyBytes() const {
    return QByteArray(reinterpret_cast<const char*>(m_bytes.data()), size);
}

void wipeBytes(QByteArray& bytes) {
    // In place, without detaching: a detach would wipe a fresh copy and leave
    // the shared one as it was. Borrowed raw data is not ours to change.
    QByteArray::DataPointer& buffer = bytes.data_ptr();
    if (buffer.isMutable() && !bytes.isEmpty())
        sodium_memzero(buffer.data(), size_t(bytes.size()));
}

} // namespace mirava
