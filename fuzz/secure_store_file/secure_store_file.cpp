// A file of the encrypted store as found on disk: any bytes either open to a
// value or are rejected, and a value sealed again opens back unchanged.

#include "fuzz_check.h"
#include "platform/encryption_key.h"
#include "platform/sealed_value_codec.h"

#include <cstddef>
#include <cstdint>
#include <optional>

using mirava::fuzz::check;

namespace {

// The seeds in corpus/ were sealed with this key (bytes 0, 1, …, 31) under
// this key name.
std::shared_ptr<const mirava::EncryptionKey> fuzzKey() {
    QByteArray bytes;
    for (char i = 0; i < 32; ++i)
        bytes.append(i);
    return mirava::EncryptionKey::fromBytes(bytes);
}

const QString keyName = QStringLiteral("mirava_companion_messages_v1");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::shared_ptr<const mirava::EncryptionKey> key = fuzzKey();
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));

    if (const std::optional<QString> value = mirava::openSealedValue(*key, keyName, file)) {
        const QByteArray resealed = mirava::sealValue(*key, keyName, *value);
        check(mirava::openSealedValue(*key, keyName, resealed) == value,
              "a value read from a file seals and opens back unchanged");
    }

    // The input taken as a value to store: it opens back only with its own
    // key name, and one changed byte makes the file unreadable.
    const QString text = QString::fromUtf8(file);
    QByteArray sealed = mirava::sealValue(*key, keyName, text);
    check(mirava::openSealedValue(*key, keyName, sealed) == text, "a sealed value opens back");
    check(!mirava::openSealedValue(*key, keyName + QLatin1Char('x'), sealed),
          "a sealed value does not open under another key name");
    const qsizetype changed = size == 0 ? 0 : qsizetype(data[0]) % sealed.size();
    sealed[changed] = char(sealed.at(changed) ^ 0x01);
    check(!mirava::openSealedValue(*key, keyName, sealed), "a changed byte is rejected");
    return 0;
}
