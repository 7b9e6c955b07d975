#include "platform/keychain_key_source.h"

#include "platform/key_creation_lock.h"
#include "platform/keychain_job.h"
#include "platform/secure_store.h"

namespace mirava {
namespace {

QString failureText(const QString& action, const KeychainJobOutcome& outcome) {
    QString reason;
    switch (outcome.error) {
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        reason = QStringLiteral("access was denied");
        break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        reason = QStringLiteral("no credential store is available");
        break;
    default:
        reason = QStringLiteral("the credential store failed");
        break;
    }
    if (!outcome.errorString.isEmpty())
        reason += QStringLiteral(" (%1)").arg(outcome.errorString);
    return QStringLiteral("Could not %1 the encryption key: %2").arg(action, reason);
}

// The name the entry's key goes by in the credential store. Windows'
// Credential Manager keeps one flat list of target names for every program of
// the user, and QtKeychain names a target by the key alone there: the service
// is put in front so that another program's "secure-store-key" is not ours.
QString credentialKeyName(const KeychainEntry& entry) {
#ifdef Q_OS_WIN
    return entry.service + u'/' + entry.name;
#else
    return entry.name;
#endif
}

// The key held in `entry`, or none when the entry does not exist.
QCoro::Task<std::shared_ptr<const EncryptionKey>> readKey(KeychainEntry entry) {
    auto* reading = new QKeychain::ReadPasswordJob(entry.service);
    reading->setKey(credentialKeyName(entry));
    KeychainJobOutcome found = co_await runKeychainJob(reading);
    if (found.error == QKeychain::EntryNotFound)
        co_return std::shared_ptr<const EncryptionKey>();
    if (found.error != QKeychain::NoError)
        throw SecureStoreError(failureText(QStringLiteral("read"), found));
    std::shared_ptr<const EncryptionKey> key = EncryptionKey::fromBytes(found.data);
    wipeBytes(found.data);
    if (!key)
        throw SecureStoreError(
            QStringLiteral("The credential store entry \"%1\" of %2 does not hold an "
                           "encryption key")
                .arg(entry.name, entry.service));
    co_return key;
}

} // namespace

QCoro::Task<FetchedKey> fetchOrCreateKey(KeychainEntry entry) {
    if (std::shared_ptr<const EncryptionKey> key = co_await readKey(entry))
        co_return FetchedKey{key, false};
    const std::unique_ptr<QLockFile> creating = co_await lockKeyCreation(entry);
    // Another process may have saved a key while this one waited for the lock.
    if (std::shared_ptr<const EncryptionKey> key = co_await readKey(entry))
        co_return FetchedKey{key, false};

    std::shared_ptr<const EncryptionKey> created = EncryptionKey::generate();
    auto* writing = new QKeychain::WritePasswordJob(entry.service);
    writing->setKey(credentialKeyName(entry));
    QByteArray bytes = created->copyBytes();
    writing->setBinaryData(bytes);
    const KeychainJobOutcome saved = co_await runKeychainJob(writing);
    // The job shared these bytes; it is done with them now.
    wipeBytes(bytes);
    if (saved.error != QKeychain::NoError)
        throw SecureStoreError(failureText(QStringLiteral("save"), saved));
    co_return FetchedKey{created, true};
}

} // namespace mirava
