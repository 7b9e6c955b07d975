#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

namespace mirava {

// The encrypted store cannot do what was asked: no credential store answered,
// it is locked, or the store's files cannot be read or written. Nothing was
// written and nothing was deleted.
class SecureStoreError : public std::runtime_error {
public:
    explicit SecureStoreError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// What reading a key found.
struct SecureRead {
    std::optional<QString> value;
    // Where the key's file was moved because it could not be decrypted
    // (damaged, or sealed with a key the credential store no longer holds);
    // empty when nothing was moved.
    QString keptAt;
    // The credential store held no key, so a new one was made while values
    // sealed with the old one were stored: those can no longer be decrypted.
    // Told by the store's first read after that.
    bool newKeyOverStoredValues = false;
};

// Text values kept encrypted at rest for the current user. Values that cannot
// be decrypted are moved aside and read as absent. Every operation fails with
// SecureStoreError.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    virtual QCoro::Task<SecureRead> readEntry(QString key) = 0;
    // The value of readEntry alone.
    QCoro::Task<std::optional<QString>> read(QString key);
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

// The application's store: encrypted files in the subfolder "secure" of the
// data folder `folder`, the key held by the operating system's credential
// store. Opening reads and loads nothing; the key is fetched (or created) on
// first use.
std::shared_ptr<SecureStore> openSecureStore(const QString& folder);

} // namespace mirava
