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

// The top-level entries of a damaged settings file that lie whole before the
// damage: the file must open as an object, and entries are taken in order
// until the first one that is cut, malformed or nested too deep. A value
// ending at the damage counts only when it closes itself (a text, a list, an
// object); a number or a word there may have been cut short. Empty when
// nothing before the damage is whole.
SettingsSnapshot salvageSettingsEntries(const QByteArray& fileText);

// The file text of a snapshot: one JSON object, one key per line.
QByteArray encodeSettingsFile(const SettingsSnapshot& snapshot);

} // namespace mirava
