#pragma once

#include "platform/settings_entry.h"

#include <QString>

namespace mirava {

struct SettingsFileContents {
    SettingsSnapshot snapshot;
    QString damagedFileKeptAt; // empty unless a damaged file was found
    // The damaged file's keys could be read once its invalid bytes were
    // replaced: `snapshot` holds them and the file should be saved again.
    bool recovered = false;
    QString failure; // empty unless the file could not be read
};

// Reads the settings file. A missing file gives an empty snapshot.
// A file whose only damage is invalid UTF-8 is read with each invalid
// sequence replaced by U+FFFD, and a copy of it as found is kept as
// "<file>.damaged-<UTC time>" (with a counter when that name is taken, so
// nothing is overwritten). Any other file that does not parse, or whose top
// level is not an object, is renamed to that name and gives an empty snapshot.
SettingsFileContents readSettingsFile(const QString& filePath);

} // namespace mirava
