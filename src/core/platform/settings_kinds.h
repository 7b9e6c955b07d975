#pragma once

#include "platform/settings_entry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <variant>

namespace mirava {

enum class SettingsKind { text, integer, textList };

// The kind of value each known settings key holds, by exact key or by the
// beginning of a key (an exact key takes precedence). A known key found
// holding another kind is damage; unknown keys hold anything.
class SettingsKinds {
public:
    SettingsKinds& key(QString key, SettingsKind kind);
    SettingsKinds& keysStartingWith(QString prefix, SettingsKind kind);

    std::optional<SettingsKind> kindOf(const QString& key) const;
    // The known keys of `entries` whose value is of another kind.
    QStringList mismatchedKeys(const SettingsSnapshot& entries) const;

private:
    QList<std::pair<QString, SettingsKind>> m_keys;
    QList<std::pair<QString, SettingsKind>> m_prefixes;
};

namespace settings_kinds_detail {

inline bool holds(const SettingsValue& value, SettingsKind kind) {
    switch (kind) {
    case SettingsKind::text:
        return std::holds_alternative<QString>(value);
    case SettingsKind::integer:
        return std::holds_alternative<qint64>(value);
    case SettingsKind::textList:
        return std::holds_alternative<QStringList>(value);
    }
    return false;
}

} // namespace settings_kinds_detail

inline SettingsKinds& SettingsKinds::key(QString key, SettingsKind kind) {
    m_keys.append({std::move(key), kind});
    return *this;
}

inline SettingsKinds& SettingsKinds::keysStartingWith(QString prefix, SettingsKind kind) {
    m_prefixes.append({std::move(prefix), kind});
    return *this;
}

inline std::optional<SettingsKind> SettingsKinds::kindOf(const QString& key) const {
    for (const auto& [known, kind] : m_keys) {
        if (known == key)
            return kind;
    }
    for (const auto& [prefix, kind] : m_prefixes) {
        if (key.startsWith(prefix))
            return kind;
    }
    return std::nullopt;
}

inline QStringList SettingsKinds::mismatchedKeys(const SettingsSnapshot& entries) const {
    QStringList mismatched;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        const std::optional<SettingsKind> kind = kindOf(entry.key());
        if (kind && !settings_kinds_detail::holds(entry->value, *kind))
            mismatched.append(entry.key());
    }
    return mismatched;
}

} // namespace mirava
