#pragma once

#include <QString>

namespace mirava {

class SettingsChanges;
class SettingsStore;

// Adds to `changes` a copy of the text held under `key`, kept under a free
// key "<key>.damaged-<UTC time>[-N]" so that a record that could not be read
// is not lost when a new one replaces it.
void keepDamagedRecord(const SettingsStore& store, const QString& key, SettingsChanges& changes);

} // namespace mirava
