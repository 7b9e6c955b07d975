/*
 * Ties a temporary folder's lifetime to a test and turns each failure to prepare it into an
 * exception, so a test stops there.
 */
#include "support/temp_data_dir.h"

#include "support/wait_for_task.h"

#include <QFile>
#include <stdexcept>

namespace mirava {

TempDataDir::TempDataDir() {
    if (!m_dir.isValid())
        throw std::runtime_error("Could not create a temporary data folder");
}

std::shared_ptr<SettingsStore> TempDataDir::openSettings() const {
    return waitForTask(SettingsStore::open(settingsFilePath()));
}

void TempDataDir::writeSettingsFile(const QByteArray& text) const {
    QFile file(settingsFilePath());
    // A short write counts as a failure too, so no test runs on a truncated file.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw std::runtime_error("Could not write the settings file of a test");
}

} // namespace mirava
