#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <memory>

namespace mirava {

// The secret key that seals the encrypted store's values: 256 random bits.
// Its bytes are wiped when it is destroyed; it is never copied, only shared.
class EncryptionKey {
public:
    static constexpr qsizetype size = 32;

    // A fresh key from the system's secure random source.
    static std::shared_ptr<const EncryptionKey> generate();
    // The key held in `bytes`; none unless they are exactly `size` long.
    static std::shared_ptr<const EncryptionKey> fromBytes(QByteArrayView bytes);

    EncryptionKey(const EncryptionKey&) = delete;
    EncryptionKey& operator=(const EncryptionKey&) = delete;
    ~EncryptionKey();

    const unsigned char* data() const { return m_bytes.data(); }
    // A copy of the key's bytes, for handing to the credential store. The
    // caller wipes it (wipeBytes) once done.
    QByteArray copyBytes() const;

private:
    EncryptionKey() = default;
    std::array<unsigned char, size> m_bytes{};
};

// Overwrites the bytes of `bytes` with zeros where they lie, every copy that
// shares them included, so that secrets do not linger in freed memory. Only
// for buffers nobody needs any more.
void wipeBytes(QByteArray& bytes);

} // namespace mirava
