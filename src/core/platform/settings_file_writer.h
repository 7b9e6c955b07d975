#pragma once

#include "platform/settings_entry.h"

#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace mirava {

// Saves snapshots of the settings to their file, off the calling thread, one
// save at a time. Each save replaces the file atomically (temporary file,
// flush, sync, rename), so the file always holds some complete snapshot.
// Snapshots submitted while a save runs are coalesced: only the newest is
// saved next, and it carries every earlier change with it. The work on the
// pool holds the writer alive, so its owner may go away mid-save.
class SettingsFileWriter : public std::enable_shared_from_this<SettingsFileWriter> {
public:
    explicit SettingsFileWriter(QString path);

    // Queues `snapshot` for saving. The future yields an empty text once a
    // file holding this snapshot (or a newer one) is on disk, or the reason
    // the save failed.
    QFuture<QString> submit(SettingsSnapshot snapshot);

    // Finishes once no save is queued or running.
    QFuture<void> idle();

private:
    void drain();

    const QString m_filePath;
    QMutex m_mutex;
    std::optional<SettingsSnapshot> m_pending;
    std::vector<QPromise<QString>> m_waiting;
    std::vector<QPromise<void>> m_waitingForIdle;
    bool m_saving = false;
};

} // namespace mirava
