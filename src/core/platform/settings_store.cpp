#include "platform/settings_store.h"

#include "platform/settings_codec.h"
#include "platform/settings_file_writer.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QtConcurrent/QtConcurrentRun>

namespace mirava {
namespace {

template <typename T>
std::optional<T> valueAs(const SettingsSnapshot& entries, const QString& key) {
    const auto found = entries.constFind(key);
    if (found == entries.constEnd())
        return std::nullopt;
    if (const T* value = std::get_if<T>(&found->value))
        return *value;
    return std::nullopt;
}

// Runs after the store's state was updated; touches nothing but the future,
// so it completes safely even when the store is gone by then.
QCoro::Task<> awaitSaved(QFuture<QString> saved) {
    const QString failure = co_await saved;
    if (!failure.isEmpty())
        throw SettingsWriteError(failure.toStdString());
}

// The stores open in this process by absolute file path. Two live stores of
// one file would overwrite each other's keys, so opening a file that is
// already open gives the same store. Used on the UI thread only.
// Never destroyed, so a store released during static destruction still
// finds it.
QHash<QString, std::weak_ptr<SettingsStore>>& openStores() {
    static auto* stores = new QHash<QString, std::weak_ptr<SettingsStore>>;
    return *stores;
}

// The writer of each file, alive while a store or an unfinished save holds
// it. A store opened again right after its predecessor went away continues
// with the same writer, so saves still in flight are neither lost nor undone.
QHash<QString, std::weak_ptr<SettingsFileWriter>>& fileWriters() {
    static auto* writers = new QHash<QString, std::weak_ptr<SettingsFileWriter>>;
    return *writers;
}

QString storeKey(const QString& filePath) {
    return QDir::cleanPath(QFileInfo(filePath).absoluteFilePath());
}

} // namespace

class SettingsStore::Private {
public:
    Private(QString path, SettingsFileContents contents,
            std::shared_ptr<SettingsFileWriter> fileWriter)
        : filePath(std::move(path)), entries(std::move(contents.snapshot)),
          damagedFileKeptAt(std::move(contents.damagedFileKeptAt)), damage(contents.damage),
          writer(std::move(fileWriter)) {}

    QCoro::Task<> put(const QString& key, SettingsValue value) {
        entries.insert(key, encodeSettingsEntry(key, std::move(value)));
        return awaitSaved(writer->submit(entries));
    }

    const QString filePath;
    SettingsSnapshot entries;
    const QString damagedFileKeptAt;
    const SettingsDamage damage;
    const std::shared_ptr<SettingsFileWriter> writer;
};

SettingsStore::SettingsStore(std::unique_ptr<Private> state) : m_d(std::move(state)) {}

SettingsStore::~SettingsStore() {
    const QString key = storeKey(m_d->filePath);
    if (openStores().value(key).expired())
        openStores().remove(key);
    if (m_d->writer.use_count() == 1)
        fileWriters().remove(key);
}

QCoro::Task<std::shared_ptr<SettingsStore>> SettingsStore::open(QString filePath,
                                                                SettingsKinds knownKinds) {
    const QString key = storeKey(filePath);
    if (std::shared_ptr<SettingsStore> live = openStores().value(key).lock())
        co_return live;
    std::shared_ptr<SettingsFileWriter> writer = fileWriters().value(key).lock();
    if (!writer) {
        writer = std::make_shared<SettingsFileWriter>(filePath);
        fileWriters().insert(key, writer);
    }
    // Saves of a store closed a moment ago land before the file is read.
    co_await writer->idle();
    SettingsFileContents contents =
        co_await QtConcurrent::run(&readSettingsFile, filePath, std::move(knownKinds));
    if (std::shared_ptr<SettingsStore> live = openStores().value(key).lock())
        co_return live; // opened by another caller while this one was reading
    if (!contents.failure.isEmpty())
        throw SettingsOpenError(contents.failure.toStdString());
    const bool repairFile = isRestored(contents.damage);
    std::shared_ptr<SettingsStore> store(new SettingsStore(
        std::make_unique<Private>(std::move(filePath), std::move(contents), std::move(writer))));
    openStores().insert(key, store);
    if (repairFile) {
        // A failed save leaves the damaged file in place, to be recovered
        // again at the next start; the keys are in memory meanwhile.
        const std::shared_ptr<SettingsFileWriter> fileWriter = store->m_d->writer;
        co_await fileWriter->submit(store->m_d->entries);
    }
    co_return store;
}

std::optional<QString> SettingsStore::text(const QString& key) const {
    return valueAs<QString>(m_d->entries, key);
}

std::optional<qint64> SettingsStore::integer(const QString& key) const {
    return valueAs<qint64>(m_d->entries, key);
}

std::optional<QStringList> SettingsStore::textList(const QString& key) const {
    return valueAs<QStringList>(m_d->entries, key);
}

bool SettingsStore::contains(const QString& key) const {
    return m_d->entries.contains(key);
}

QCoro::Task<> SettingsStore::setText(QString key, QString value) {
    return m_d->put(key, std::move(value));
}

QCoro::Task<> SettingsStore::setInteger(QString key, qint64 value) {
    return m_d->put(key, value);
}

QCoro::Task<> SettingsStore::setTextList(QString key, QStringList value) {
    return m_d->put(key, std::move(value));
}

QCoro::Task<> SettingsStore::remove(QString key) {
    m_d->entries.remove(key);
    return awaitSaved(m_d->writer->submit(m_d->entries));
}

QCoro::Task<> SettingsStore::apply(SettingsChanges changes) {
    for (auto& [key, value] : changes.m_changes) {
        if (value)
            m_d->entries.insert(key, encodeSettingsEntry(key, std::move(*value)));
        else
            m_d->entries.remove(key);
    }
    return awaitSaved(m_d->writer->submit(m_d->entries));
}

QString SettingsStore::filePath() const {
    return m_d->filePath;
}

std::optional<QString> SettingsStore::damagedFileKeptAt() const {
    if (m_d->damagedFileKeptAt.isEmpty())
        return std::nullopt;
    return m_d->damagedFileKeptAt;
}

SettingsDamage SettingsStore::damageFound() const {
    return m_d->damage;
}

SettingsChanges& SettingsChanges::setText(QString key, QString value) {
    m_changes.append({std::move(key), SettingsValue(std::move(value))});
    return *this;
}

SettingsChanges& SettingsChanges::setInteger(QString key, qint64 value) {
    m_changes.append({std::move(key), SettingsValue(value)});
    return *this;
}

SettingsChanges& SettingsChanges::setTextList(QString key, QStringList value) {
    m_changes.append({std::move(key), SettingsValue(std::move(value))});
    return *this;
}

SettingsChanges& SettingsChanges::remove(QString key) {
    m_changes.append({std::move(key), std::nullopt});
    return *this;
}

} // namespace mirava
