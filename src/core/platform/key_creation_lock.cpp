/*
 * Serialises key creation between processes through a lock file named after the entry, tried again
 * from a coroutine until it is free. The lock lasts as long as the returned object lives.
 */
#include "platform/key_creation_lock.h"

#include <QCoro/QCoroTimer>
#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

namespace mirava {
namespace {

constexpr std::chrono::milliseconds retryPause{50};

// The user's private runtime folder, shared by all their processes.
QString lockFilePath(const KeychainEntry& entry) {
    // Looked up once: Qt warns on each lookup when the session names none.
    static const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    // Hashing turns any service and name into 32 hex digits that are valid in a file name, and
    // equal entries meet at the same file.
    const QByteArray id = QCryptographicHash::hash((entry.service % u'\n' % entry.name).toUtf8(),
                                                   QCryptographicHash::Sha256)
                              .toHex()
                              .left(32);
    return QDir(folder).filePath(QStringLiteral("mirava-key-") + QString::fromLatin1(id) +
                                 QStringLiteral(".lock"));
}

} // namespace

QCoro::Task<std::unique_ptr<QLockFile>> lockKeyCreation(KeychainEntry entry) {
    const QString path = lockFilePath(entry);
    if (path.isEmpty())
        co_return std::unique_ptr<QLockFile>();
    auto lock = std::make_unique<QLockFile>(path);
    for (;;) {
        // A zero timeout tries once and returns at once; the waiting happens in the awaited pause
        // below.
        if (lock->tryLock(0))
            co_return lock;
        // Only a lock held elsewhere is waited for.
        if (lock->error() != QLockFile::LockFailedError)
            co_return std::unique_ptr<QLockFile>();
        co_await QCoro::sleepFor(retryPause);
    }
}

} // namespace mirava
