#pragma once

#include "platform/settings_entry.h"

#include <QString>

namespace mirava {

struct SettingsFileContents {
    SettingsSnapshot snapshot;
    QString damagedFileMovedTo; // empty unless a damaged file was moved aside
    QString failure;            // empty unless the file could not be read
};

// Reads the settings file. A missing file gives an empty snapshot. A file
// that does not parse, or whose top level is not an object, is renamed to
// "<file>.damaged-<UTC time>" (with a counter when that name is taken, so
// nothing is overwritten) and gives an empty snapshot.
SettingsFileContents readSettingsFile(const QString& filePath);

} // namespace mirava
