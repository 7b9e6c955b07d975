#pragma once

#include "platform/settings_entry.h"
#include "platform/settings_kinds.h"

#include <QString>

namespace mirava {

// The largest settings file read. The application's own values stay far
// below it (texts the user types are a few thousand characters at most,
// stored records are re-serialised from bounded answers), so a larger file
// was not written by it, and reading it would hold up every start.
inline constexpr qint64 settingsFileSizeLimit = 8 * 1024 * 1024;

// What was wrong with the settings file found at open.
enum class SettingsDamage {
    none,
    // Invalid UTF-8 only: every key was read with the bad bytes replaced.
    repaired,
    // Cut short or broken further on, or known keys held another kind of
    // value: the entries whole before the damage, less those keys, were kept.
    partlyRestored,
    // Nothing in it could be read: the store starts empty.
    unreadable,
    // Larger than settingsFileSizeLimit, so not read: the store starts empty.
    tooLarge,
};

struct SettingsFileContents {
    SettingsSnapshot snapshot;
    QString damagedFileKeptAt; // empty unless a damaged file was found
    SettingsDamage damage = SettingsDamage::none;
    QString failure; // empty unless the file could not be read
};

// Whether the damage leaves keys worth saving again as a sound file.
inline bool isRestored(SettingsDamage damage) {
    return damage == SettingsDamage::repaired || damage == SettingsDamage::partlyRestored;
}

// Reads the settings file. A missing file gives an empty snapshot. A damaged
// file is never overwritten or deleted: when some of its keys are restored
// (see SettingsDamage) a copy of it as found is kept as
// "<file>.damaged-<UTC time>" (with a counter when that name is taken), and
// the caller saves the restored keys; otherwise the file is renamed to that
// name and the snapshot is empty. Known keys (`kinds`) holding another kind of
// value count as damage and are left out.
SettingsFileContents readSettingsFile(const QString& filePath, const SettingsKinds& kinds);

} // namespace mirava
