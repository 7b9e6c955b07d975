#include "platform/settings_codec.h"

#include "net/json_nesting.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace mirava {
namespace {

using Json = nlohmann::ordered_json;

QByteArray dumpJson(const Json& json) {
    const std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

Json toJson(const SettingsValue& value) {
    if (const auto* text = std::get_if<QString>(&value))
        return text->toStdString();
    if (const auto* number = std::get_if<qint64>(&value))
        return *number;
    Json list = Json::array();
    for (const QString& item : std::get<QStringList>(value))
        list.push_back(item.toStdString());
    return list;
}

QString fromJsonText(const Json& json) {
    return QString::fromStdString(json.get<std::string>());
}

// The typed reading of a JSON value; a value of any other kind is foreign.
SettingsValue fromJson(const Json& json) {
    if (json.is_string())
        return fromJsonText(json);
    if (json.is_number_integer() && !json.is_number_unsigned())
        return json.get<qint64>();
    if (json.is_number_unsigned() &&
        json.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max()))
        return qint64(json.get<std::uint64_t>());
    if (json.is_array()) {
        QStringList list;
        for (const Json& item : json) {
            if (!item.is_string())
                return ForeignSettingsValue{};
            list.append(fromJsonText(item));
        }
        return list;
    }
    return ForeignSettingsValue{};
}

QByteArray keyJson(const QString& key) {
    return dumpJson(Json(key.toStdString()));
}

} // namespace

SettingsEntry encodeSettingsEntry(const QString& key, SettingsValue value) {
    QByteArray valueJson = dumpJson(toJson(value));
    return SettingsEntry{std::move(value), keyJson(key), std::move(valueJson)};
}

std::optional<SettingsSnapshot> decodeSettingsFile(const QByteArray& fileText) {
    if (!isJsonNestingWithinLimit(std::string_view(fileText.constData(), fileText.size())))
        return std::nullopt;
    const Json document =
        Json::parse(fileText.constBegin(), fileText.constEnd(), nullptr, false, false);
    if (document.is_discarded() || !document.is_object())
        return std::nullopt;
    SettingsSnapshot snapshot;
    for (const auto& [name, json] : document.items()) {
        const QString key = QString::fromStdString(name);
        snapshot.insert(key, SettingsEntry{fromJson(json), keyJson(key), dumpJson(json)});
    }
    return snapshot;
}

QByteArray encodeSettingsFile(const SettingsSnapshot& snapshot) {
    qsizetype size = 4;
    for (const SettingsEntry& entry : snapshot)
        size += entry.keyJson.size() + entry.valueJson.size() + 8;
    QByteArray text;
    text.reserve(size);
    text.append('{');
    const char* separator = "\n    ";
    for (const SettingsEntry& entry : snapshot) {
        text.append(separator).append(entry.keyJson).append(": ").append(entry.valueJson);
        separator = ",\n    ";
    }
    text.append(snapshot.isEmpty() ? "}\n" : "\n}\n");
    return text;
}

} // namespace mirava
