/*
 * Reads a settings file whole, recovers what keys it can when the content is damaged, and keeps
 * the damaged original under a free name. Decoding tries the bytes as found, then the text with
 * invalid UTF-8 replaced, then entry by entry, and records which step succeeded. That verdict
 * decides whether the original is copied or moved away. Problems with the file system end the read
 * early with a failure text.
 */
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

QString readFailure(const QString& filePath, const QFile& file) {
    return QStringLiteral("Could not read settings from %1: %2")
        .arg(QDir::toNativeSeparators(filePath), file.errorString());
}

// The keys of the file's text and what kept some of them from being read.
SettingsFileContents decode(const QByteArray& text, const SettingsKinds& kinds) {
    SettingsFileContents contents;
    if (std::optional<SettingsSnapshot> whole = decodeSettingsFile(text)) {
        contents.snapshot = std::move(*whole);
    } else {
        const QByteArray repaired = withValidUtf8(text);
        std::optional<SettingsSnapshot> repairedWhole;
        // When the repair changed nothing, a second decode would fail just like the first, so it
        // is skipped.
        if (repaired != text)
            repairedWhole = decodeSettingsFile(repaired);
        if (repairedWhole) {
            contents.snapshot = std::move(*repairedWhole);
            contents.damage = SettingsDamage::repaired;
        } else {
            contents.snapshot = salvageSettingsEntries(repaired);
            contents.damage = contents.snapshot.isEmpty() ? SettingsDamage::unreadable
                                                          : SettingsDamage::partlyRestored;
        }
    }
    const QStringList mismatched = kinds.mismatchedKeys(contents.snapshot);
    for (const QString& key : mismatched)
        contents.snapshot.remove(key);
    // Wrong kinds override an earlier verdict of none or repaired, because keys were dropped. This
    // holds even if no key is left, so such a file still counts as restored and is copied, not
    // moved.
    if (!mismatched.isEmpty())
        contents.damage = SettingsDamage::partlyRestored;
    return contents;
}

} // namespace

SettingsFileContents readSettingsFile(const QString& filePath, const SettingsKinds& kinds) {
    SettingsFileContents contents;
    if (!QFileInfo::exists(filePath))
        return contents;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        contents.failure = readFailure(filePath, file);
        return contents;
    }
    QByteArray text;
    // The size is checked before reading, so an oversized file is not loaded into memory.
    const bool tooLarge = file.size() > settingsFileSizeLimit;
    if (!tooLarge) {
        text = file.readAll();
        // readAll returns what it got before an error, so without this check a read fault could
        // pass for a damaged file.
        if (file.error() != QFileDevice::NoError) {
            contents.failure = readFailure(filePath, file);
            return contents;
        }
    }
    // Closed before the rename below, since Windows normally refuses to rename an open file.
    file.close();
    if (tooLarge)
        contents.damage = SettingsDamage::tooLarge;
    else
        contents = decode(text, kinds);
    if (contents.damage == SettingsDamage::none)
        return contents;

    const QString keptAt = freeDamagedFileName(filePath);
    if (isRestored(contents.damage)) {
        // The original stays in place until the restored file replaces it,
        // so a failure on the way loses nothing.
        if (!keepPrivateCopy(filePath, keptAt)) {
            contents.failure =
                QStringLiteral("Settings file %1 is damaged and could not be copied to %2")
                    .arg(QDir::toNativeSeparators(filePath), QDir::toNativeSeparators(keptAt));
            return contents;
        }
    } else if (!QFile::rename(filePath, keptAt)) {
        contents.failure =
            QStringLiteral("Settings file %1 is damaged and could not be moved aside to %2")
                .arg(QDir::toNativeSeparators(filePath), QDir::toNativeSeparators(keptAt));
        return contents;
    }
    // Set only after the copy or move succeeded, so a path here names a file that was really put
    // there.
    contents.damagedFileKeptAt = keptAt;
    return contents;
}

} // namespace mirava
