/*
 * Turns text into a self-contained sealed block and back with libsodium's XChaCha20-Poly1305. Both
 * directions take their offsets from the same size constants and build the same associated data,
 * so a change to either makes stored values unreadable. Bytes that do not authenticate give an
 * empty result, while a libsodium that cannot start throws; callers rely on that difference.
 */
#include "platform/sealed_value_codec.h"

#include "platform/secure_store.h"
#include "platform/sodium_library.h"

#include <sodium.h>

namespace mirava {
namespace {

constexpr char magic[] = {'M', 'V', 'S', 'V'};
constexpr char formatVersion = 1;
constexpr qsizetype headerSize = sizeof(magic) + 1;
constexpr qsizetype nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr qsizetype tagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// 5 + 24 + 16 = 45 bytes: the size of a sealed empty text and the least that can be opened.
constexpr qsizetype overhead = headerSize + nonceSize + tagSize;

QByteArray header() {
    QByteArray bytes(magic, sizeof(magic));
    bytes.append(formatVersion);
    return bytes;
}

// What the tag authenticates beside the text: the header, then the key name.
QByteArray associatedData(const QString& keyName) {
    // Binding the key name stops a file copied to another key's path from opening there. The
    // header's fixed length keeps the two parts distinct.
    return header() + keyName.toUtf8();
}

const unsigned char* asBytes(const char* data) {
    return reinterpret_cast<const unsigned char*>(data);
}

unsigned char* asBytes(char* data) {
    return reinterpret_cast<unsigned char*>(data);
}

} // namespace

QByteArray sealValue(const EncryptionKey& key, const QString& keyName, const QString& value) {
    requireSodium();
    QByteArray text = value.toUtf8();
    // The limit applies to the sealed size, so what is written here also passes the size check in
    // openSealedValue.
    if (text.size() > sealedValueSizeLimit - overhead) {
        wipeBytes(text);
        throw SecureStoreError(QStringLiteral("The value of %1 is too large to store (%2 bytes)")
                                   .arg(keyName)
                                   .arg(text.size()));
    }
    const QByteArray extra = associatedData(keyName);
    QByteArray sealed = header();
    // For a text of 5 bytes this is 50: the nonce starts at 5, the ciphertext at 29, and the tag
    // fills the last 16.
    sealed.resize(overhead + text.size());
    unsigned char* nonce = asBytes(sealed.data()) + headerSize;
    randombytes_buf(nonce, nonceSize);
    unsigned long long cipherSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + nonceSize, &cipherSize, asBytes(text.constData()), size_t(text.size()),
        asBytes(extra.constData()), size_t(extra.size()), nullptr, nonce, key.data());
    wipeBytes(text);
    return sealed;
}

std::optional<QString> openSealedValue(const EncryptionKey& key, const QString& keyName,
                                       QByteArrayView sealed) {
    // Must precede the size arithmetic below, which would go negative for shorter input.
    if (sealed.size() < overhead || sealed.size() > sealedValueSizeLimit ||
        !sealed.startsWith(QByteArrayView(header())))
        return std::nullopt;
    requireSodium();
    const QByteArray extra = associatedData(keyName);
    const unsigned char* nonce = asBytes(sealed.data()) + headerSize;
    // The tag is included: 50 sealed bytes leave 21 here and 5 for the text.
    const qsizetype cipherSize = sealed.size() - headerSize - nonceSize;
    QByteArray text(cipherSize - tagSize, Qt::Uninitialized);
    unsigned long long textSize = 0;
    const int opened = crypto_aead_xchacha20poly1305_ietf_decrypt(
        asBytes(text.data()), &textSize, nullptr, nonce + nonceSize, size_t(cipherSize),
        asBytes(extra.constData()), size_t(extra.size()), nonce, key.data());
    // The text is used only after the tag has matched.
    if (opened != 0)
        return std::nullopt;
    QString value = QString::fromUtf8(text);
    wipeBytes(text);
    return value;
}

} // namespace mirava
