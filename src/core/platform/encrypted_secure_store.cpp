#include "platform/sealed_files.h"
#include "platform/secure_store.h"
#include "platform/secure_store_options.h"
#include "platform/shared_key_fetch.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPromise>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace mirava {
namespace {

// The place of one operation in its folder's order: it touches the files
// once `previous` has finished and finishes `done` when it ends, whatever
// the outcome.
struct StoreTurn {
    QFuture<void> previous;
    std::shared_ptr<QPromise<void>> done;
};

// The last operation taken on each folder, so that operations reach the
// files in the order they were called even from several stores of one
// folder. Used on the UI thread only; never destroyed, so a store released
// during static destruction still finds it.
QHash<QString, QFuture<void>>& lastTurnByFolder() {
    static auto* turns = new QHash<QString, QFuture<void>>;
    return *turns;
}

StoreTurn takeTurn(const QString& folder) {
    StoreTurn turn{QtFuture::makeReadyFuture(), std::make_shared<QPromise<void>>()};
    turn.done->start();
    QFuture<void>& last = lastTurnByFolder()[folder];
    if (last.isValid())
        turn.previous = last;
    last = turn.done->future();
    return turn;
}

struct StoreState {
    QString folder;
    SecureStoreOptions options;
    // Fetched on first use and kept for the store's life.
    std::shared_ptr<const EncryptionKey> key;
    // The key was made at first use while values sealed before were stored;
    // not yet told by a read.
    bool newKeyOverStoredValues = false;
};

QCoro::Task<std::shared_ptr<const EncryptionKey>> storeKey(std::shared_ptr<StoreState> state) {
    if (!state->key) {
        const FetchedKey fetched =
            co_await obtainKey(state->options.keyEntry, state->options.keyWaitLimit);
        if (!state->key) {
            state->key = fetched.key;
            if (fetched.created)
                state->newKeyOverStoredValues =
                    co_await QtConcurrent::run(&holdsSealedFiles, state->folder);
        }
    }
    std::shared_ptr<const EncryptionKey> key = state->key;
    co_return key;
}

// Each operation first proves the credential store answers: without the key
// nothing is read, written or deleted.

QCoro::Task<SecureRead> readValue(std::shared_ptr<StoreState> state, StoreTurn turn,
                                  QString keyName) {
    const auto endTurn = qScopeGuard([&turn] { turn.done->finish(); });
    std::shared_ptr<const EncryptionKey> key = co_await storeKey(state);
    co_await turn.previous;
    SealedRead read = co_await QtConcurrent::run(&readSealedFile, state->folder, keyName, key);
    if (!read.failure.isEmpty())
        throw SecureStoreError(read.failure);
    SecureRead found{std::move(read.value), std::move(read.movedAsideTo),
                     std::exchange(state->newKeyOverStoredValues, false)};
    co_return found;
}

QCoro::Task<> writeValue(std::shared_ptr<StoreState> state, StoreTurn turn, QString keyName,
                         QString value) {
    const auto endTurn = qScopeGuard([&turn] { turn.done->finish(); });
    std::shared_ptr<const EncryptionKey> key = co_await storeKey(state);
    co_await turn.previous;
    const QString failure =
        co_await QtConcurrent::run(&writeSealedFile, state->folder, keyName, value, key);
    if (!failure.isEmpty())
        throw SecureStoreError(failure);
}

QCoro::Task<> removeValue(std::shared_ptr<StoreState> state, StoreTurn turn, QString keyName) {
    const auto endTurn = qScopeGuard([&turn] { turn.done->finish(); });
    co_await storeKey(state);
    co_await turn.previous;
    const QString failure = co_await QtConcurrent::run(&removeSealedFile, state->folder, keyName);
    if (!failure.isEmpty())
        throw SecureStoreError(failure);
}

// Operations run as free coroutines that share the state, so a store
// released while one is under way leaves it to finish safely.
class EncryptedSecureStore final : public SecureStore {
public:
    EncryptedSecureStore(QString folder, SecureStoreOptions options)
        : m_state(
              std::make_shared<StoreState>(StoreState{std::move(folder), std::move(options), {}})) {
    }

    QCoro::Task<SecureRead> readEntry(QString key) override {
        return readValue(m_state, takeTurn(m_state->folder), std::move(key));
    }

    QCoro::Task<> write(QString key, QString value) override {
        return writeValue(m_state, takeTurn(m_state->folder), std::move(key), std::move(value));
    }

    QCoro::Task<> remove(QString key) override {
        return removeValue(m_state, takeTurn(m_state->folder), std::move(key));
    }

private:
    std::shared_ptr<StoreState> m_state;
};

} // namespace

// Reading starts at once, so the store is not needed past this call.
QCoro::Task<std::optional<QString>> SecureStore::read(QString key) {
    SecureRead found = co_await readEntry(std::move(key));
    co_return std::move(found.value);
}

std::shared_ptr<SecureStore> openSecureStore(const QString& dataFolder,
                                             SecureStoreOptions options) {
    const QString folder =
        QDir::cleanPath(QFileInfo(secureStoreFolder(dataFolder)).absoluteFilePath());
    return std::make_shared<EncryptedSecureStore>(folder, std::move(options));
}

std::shared_ptr<SecureStore> openSecureStore(const QString& folder) {
    return openSecureStore(folder, SecureStoreOptions{});
}

} // namespace mirava
