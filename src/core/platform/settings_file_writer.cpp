/*
 * Writes settings snapshots to disk on a pool thread, one at a time per writer. Submitting stores
 * the snapshot as the pending one, queues a promise and starts the drain loop if none runs; the
 * loop takes the pending snapshot with its promises, saves it and repeats until nothing is
 * pending. The pending snapshot, both promise lists and the saving flag are shared between threads
 * and touched only under the mutex.
 */
#include "platform/settings_file_writer.h"

#include "platform/private_folder.h"
#include "platform/settings_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThreadPool>

namespace mirava {
namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool fileHolds(const QString& filePath, const QByteArray& text) {
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) && file.size() == text.size() && file.readAll() == text;
}

// Writes the file; returns the empty text on success, else what went wrong.
// A file that holds the text already is left as it is: a start or an edit
// that changes nothing writes nothing.
QString save(const QString& filePath, const SettingsSnapshot& snapshot) {
    const QByteArray text = encodeSettingsFile(snapshot);
    // Permissions are tightened even when the text is unchanged; if that fails, the file is
    // written anew.
    if (fileHolds(filePath, text) && QFile::setPermissions(filePath, ownerOnly))
        return {};
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!createPrivateFolder(folder))
        return QStringLiteral("Could not save settings to %1: cannot create the folder %2")
            .arg(QDir::toNativeSeparators(filePath), QDir::toNativeSeparators(folder));
    QSaveFile file(filePath);
    // The file holds the user's name, phone and journal: only its owner may
    // read it, whatever mode an earlier file had.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly) ||
        file.write(text) != text.size() || !file.commit())
        return QStringLiteral("Could not save settings to %1: %2")
            .arg(QDir::toNativeSeparators(filePath), file.errorString());
    syncFolder(folder);
    return {};
}

} // namespace

SettingsFileWriter::SettingsFileWriter(QString path) : m_filePath(std::move(path)) {}

QFuture<QString> SettingsFileWriter::submit(SettingsSnapshot snapshot) {
    QPromise<QString> promise;
    promise.start();
    QFuture<QString> future = promise.future();
    const QMutexLocker lock(&m_mutex);
    m_pending = std::move(snapshot);
    m_waiting.push_back(std::move(promise));
    if (!m_saving) {
        m_saving = true;
        // The writer must be owned by a shared_ptr, or shared_from_this throws std::bad_weak_ptr.
        QThreadPool::globalInstance()->start([self = shared_from_this()] { self->drain(); });
    }
    return future;
}

QFuture<void> SettingsFileWriter::idle() {
    QPromise<void> promise;
    promise.start();
    QFuture<void> future = promise.future();
    const QMutexLocker lock(&m_mutex);
    if (m_saving)
        m_waitingForIdle.push_back(std::move(promise));
    else
        promise.finish();
    return future;
}

void SettingsFileWriter::drain() {
    for (;;) {
        SettingsSnapshot snapshot;
        std::vector<QPromise<QString>> batch;
        {
            const QMutexLocker lock(&m_mutex);
            if (!m_pending) {
                // Cleared under the same lock that found nothing pending, so a later submit sees
                // false and starts a new drain; otherwise its snapshot could wait unsaved.
                m_saving = false;
                for (QPromise<void>& promise : m_waitingForIdle)
                    promise.finish();
                m_waitingForIdle.clear();
                return;
            }
            snapshot = std::move(*m_pending);
            m_pending.reset();
            // If B and C arrive while A is being saved, C alone is written next and the promises
            // of both get its result.
            batch.swap(m_waiting);
        }
        // Runs without the lock, so submit() does not wait for the disk.
        const QString failure = save(m_filePath, snapshot);
        for (QPromise<QString>& promise : batch) {
            promise.addResult(failure);
            promise.finish();
        }
    }
}

} // namespace mirava
