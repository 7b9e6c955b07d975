#pragma once

#include "platform/settings_store.h"

#include <QTemporaryDir>
#include <memory>

namespace mirava {

// A throw-away data folder for one test, with helpers for the settings file
// kept in it. Opening waits in a local event loop, which only tests may do.
class TempDataDir {
public:
    TempDataDir();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QString settingsFilePath() const { return m_dir.filePath(QStringLiteral("settings.json")); }

    std::shared_ptr<SettingsStore> openSettings() const;
    // Writes `text` as the settings file, replacing any.
    void writeSettingsFile(const QByteArray& text) const;

private:
    QTemporaryDir m_dir;
};

} // namespace mirava
