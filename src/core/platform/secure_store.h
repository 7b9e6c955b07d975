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

// Text values kept encrypted at rest for the current user. Values that cannot
// be decrypted are moved aside and read as absent. Every operation fails with
// SecureStoreError.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

// The application's store: encrypted files in the subfolder "secure" of the
// data folder `folder`, the key held by the operating system's credential
// store. Opening reads and loads nothing; the key is fetched (or created) on
// first use.
std::shared_ptr<SecureStore> openSecureStore(const QString& folder);

} // namespace mirava
