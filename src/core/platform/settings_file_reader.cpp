#include "platform/settings_file_reader.h"

#include "platform/damaged_file_name.h"
#include "platform/settings_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mirava {
namespace {

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
QByteArray withValidUtf8(const QByteArray& text) {
    return QString::fromUtf8(text).toUtf8();
}

// Copies the file, owner-readable only like the file itself.
bool keepPrivateCopy(const QString& filePath, const QString& copyPath) {
    return QFile::copy(filePath, copyPath) &&
           QFile::setPermissions(copyPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

SettingsFileContents readSettingsFile(const QString& filePath) {
    SettingsFileContents contents;
    if (!QFileInfo::exists(filePath))
        return contents;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        contents.failure = QStringLiteral("Could not read settings from %1: %2")
                               .arg(QDir::toNativeSeparators(filePath), file.errorString());
        return contents;
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        contents.failure = QStringLiteral("Could not read settings from %1: %2")
                               .arg(QDir::toNativeSeparators(filePath), file.errorString());
        return contents;
    }
    file.close();
    if (std::optional<SettingsSnapshot> snapshot = decodeSettingsFile(text)) {
        contents.snapshot = std::move(*snapshot);
        return contents;
    }
    const QString keptAt = freeDamagedFileName(filePath);
    const QByteArray repaired = withValidUtf8(text);
    std::optional<SettingsSnapshot> recovered;
    if (repaired != text)
        recovered = decodeSettingsFile(repaired);
    if (recovered) {
        // The original stays in place until the repaired file replaces it, so
        // a failure on the way loses nothing.
        if (!keepPrivateCopy(filePath, keptAt)) {
            contents.failure =
                QStringLiteral("Settings file %1 is damaged and could not be copied to %2")
                    .arg(QDir::toNativeSeparators(filePath), QDir::toNativeSeparators(keptAt));
            return contents;
        }
        contents.snapshot = std::move(*recovered);
        contents.damagedFileKeptAt = keptAt;
        contents.recovered = true;
        return contents;
    }
    if (!QFile::rename(filePath, keptAt)) {
        contents.failure =
            QStringLiteral("Settings file %1 is damaged and could not be moved aside to %2")
                .arg(QDir::toNativeSeparators(filePath), QDir::toNativeSeparators(keptAt));
        return contents;
    }
    contents.damagedFileKeptAt = keptAt;
    return contents;
}

} // namespace mirava
