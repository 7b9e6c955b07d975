#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <variant>

namespace mirava {

// A value of a kind the store does not read (a fraction, an object, a list
// holding a non-text, ...). It is kept as found so a rewrite preserves it.
struct ForeignSettingsValue {};

using SettingsValue = std::variant<ForeignSettingsValue, QString, qint64, QStringList>;

// One key of the settings file: the value as read, plus the JSON text of the
// key and of the value, encoded once when the key is written. Saving the whole
// file then only concatenates these texts.
struct SettingsEntry {
    SettingsValue value;
    QByteArray keyJson;
    QByteArray valueJson;
};

// The whole store, sorted by key so the file keeps a stable order. Copies are
// implicitly shared, so handing a snapshot to the writer thread costs nothing.
using SettingsSnapshot = QMap<QString, SettingsEntry>;

} // namespace mirava
