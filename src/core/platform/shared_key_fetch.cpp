#include "platform/shared_key_fetch.h"

#include "async/detached.h"
#include "async/signal_within.h"
#include "platform/secure_store.h"

#include <QHash>
#include <QObject>

namespace mirava {

// One fetch of a key from the credential store, awaited by every caller that
// asked for it while it ran.
class KeyFetch : public QObject {
    Q_OBJECT
public:
    bool done = false;
    FetchedKey fetched;
    QString failure;

signals:
    void finished();
};

namespace {

QString entryId(const KeychainEntry& entry) {
    return entry.service % u'\n' % entry.name;
}

// The fetches under way, by entry. Never destroyed, so a fetch ending during
// static destruction still finds it.
QHash<QString, std::shared_ptr<KeyFetch>>& fetchesUnderWay() {
    static auto* fetches = new QHash<QString, std::shared_ptr<KeyFetch>>;
    return *fetches;
}

QCoro::Task<> runFetch(std::shared_ptr<KeyFetch> fetch, KeychainEntry entry) {
    try {
        fetch->fetched = co_await fetchOrCreateKey(entry);
    } catch (const std::exception& error) {
        fetch->failure = QString::fromStdString(error.what());
    }
    fetch->done = true;
    const QString id = entryId(entry);
    if (fetchesUnderWay().value(id) == fetch)
        fetchesUnderWay().remove(id);
    emit fetch->finished();
}

QString waitFailure(std::chrono::milliseconds limit) {
    return QStringLiteral("The credential store did not answer within %1 ms").arg(limit.count());
}

} // namespace

QCoro::Task<FetchedKey> obtainKey(KeychainEntry entry, std::chrono::milliseconds limit) {
    const QString id = entryId(entry);
    std::shared_ptr<KeyFetch> fetch = fetchesUnderWay().value(id);
    if (!fetch) {
        fetch = std::make_shared<KeyFetch>();
        fetchesUnderWay().insert(id, fetch);
        runDetached(runFetch(fetch, entry));
    }
    if (!fetch->done) {
        // The fetch may end in the same turn of the event loop as the limit.
        co_await signalWithin(fetch.get(), &KeyFetch::finished, limit);
        if (!fetch->done)
            throw SecureStoreError(waitFailure(limit));
    }
    if (!fetch->fetched.key)
        throw SecureStoreError(fetch->failure);
    FetchedKey fetched = fetch->fetched;
    co_return fetched;
}

} // namespace mirava

#include "shared_key_fetch.moc"
