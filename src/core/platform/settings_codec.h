#pragma once

#include "platform/settings_entry.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace mirava {

// Encodes one key and its value as JSON texts.
SettingsEntry encodeSettingsEntry(const QString& key, SettingsValue value);

// Decodes a settings file. None when the text is not JSON, its top level is
// not an object or it nests deeper than maxJsonNesting: the file is damaged.
std::optional<SettingsSnapshot> decodeSettingsFile(const QByteArray& fileText);

// The file text of a snapshot: one JSON object, one key per line.
QByteArray encodeSettingsFile(const SettingsSnapshot& snapshot);

} // namespace mirava
