/*
 * Converts settings between JSON text and typed entries, and rescues entries from text the JSON
 * parser rejects. Reading a whole file parses it in one go; rescuing walks the text with a scanner
 * that only finds where each key and value ends, then hands each pair to the parser separately.
 * Both ways build entries that carry their own compact JSON texts. Writing a file joins those
 * texts without looking at the values, so text and value must agree.
 */
#include "platform/settings_codec.h"

#include "net/json_nesting.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace mirava {
namespace {

using Json = nlohmann::ordered_json;

QByteArray dumpJson(const Json& json) {
    // The replace handler writes U+FFFD for invalid UTF-8 where the default would throw. An indent
    // of -1 keeps the text on one line, which gives the file its one line per key.
    const std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

Json toJson(const SettingsValue& value) {
    if (const auto* text = std::get_if<QString>(&value))
        return text->toStdString();
    if (const auto* number = std::get_if<qint64>(&value))
        return *number;
    // A foreign value must not get here: std::get would throw std::bad_variant_access.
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
    // The parser stores non-negative integers as unsigned, so -5 is read here and 42 by the next
    // branch. 9223372036854775808 is one above the qint64 maximum and stays foreign rather than
    // wrapping to a negative number.
    if (json.is_number_integer() && !json.is_number_unsigned())
        return json.get<qint64>();
    if (json.is_number_unsigned() &&
        json.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max()))
        return qint64(json.get<std::uint64_t>());
    if (json.is_array()) {
        QStringList list;
        for (const Json& item : json) {
            // One non-text item makes the whole list foreign, so no item is silently lost; an
            // empty list is a valid text list.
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

// One entry from the JSON texts of its key (a string) and its value; none
// when either is not valid JSON or the value nests too deep.
std::optional<std::pair<QString, SettingsEntry>> decodeEntry(std::string_view keyText,
                                                             std::string_view valueText) {
    if (!isJsonNestingWithinLimit(valueText))
        return std::nullopt;
    // With exceptions off, bad JSON comes back as a discarded value. That is not a string either,
    // so the check below covers the key too.
    const Json key = Json::parse(keyText, nullptr, false, false);
    const Json value = Json::parse(valueText, nullptr, false, false);
    if (!key.is_string() || value.is_discarded())
        return std::nullopt;
    const QString name = fromJsonText(key);
    return std::pair(name, SettingsEntry{fromJson(value), keyJson(name), dumpJson(value)});
}

// Finds where the entries of a JSON object begin and end without judging
// them; each found entry is then decoded by the JSON reader.
class EntryScanner {
public:
    // Keeps a view only, so the text must outlive the scanner and its slices.
    explicit EntryScanner(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_at >= m_text.size(); }
    char current() const { return m_text[m_at]; }
    size_t position() const { return m_at; }
    std::string_view slice(size_t from) const { return m_text.substr(from, m_at - from); }

    void skipSpace() {
        while (!atEnd() &&
               (current() == ' ' || current() == '\n' || current() == '\r' || current() == '\t'))
            ++m_at;
    }

    bool take(char expected) {
        if (atEnd() || current() != expected)
            return false;
        ++m_at;
        return true;
    }

    // A string from its opening quote to past its closing one.
    bool skipString() {
        if (!take('"'))
            return false;
        while (!atEnd()) {
            const char c = m_text[m_at++];
            if (c == '"')
                return true;
            if (c == '\\') {
                if (atEnd())
                    return false;
                // Steps over the escaped character, so the quote in \" does not end the string;
                // whether the escape is valid is left to the parser.
                ++m_at;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
        }
        return false;
    }

    // A value; `closesItself` tells whether its end is certain without the
    // character that follows it.
    bool skipValue(bool& closesItself) {
        if (atEnd())
            return false;
        closesItself = true;
        if (current() == '"')
            return skipString();
        if (current() == '{' || current() == '[')
            return skipBrackets();
        closesItself = false;
        const size_t start = m_at;
        while (!atEnd() && isWordCharacter(current()))
            ++m_at;
        return m_at > start;
    }

private:
    // Wide enough for numbers, true, false and null, but also for words that are not JSON, such as
    // tru, which decodeEntry then rejects.
    static bool isWordCharacter(char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '+' || c == '-' || c == '.';
    }

    // Brackets are counted without matching their kinds, so [1} passes as a whole here and is
    // rejected by the parser later. Strings are skipped as units because a bracket inside one must
    // not count.
    bool skipBrackets() {
        int depth = 0;
        while (!atEnd()) {
            const char c = current();
            if (c == '"') {
                if (!skipString())
                    return false;
                continue;
            }
            ++m_at;
            if (c == '{' || c == '[') {
                if (++depth > maxJsonNesting)
                    return false;
            } else if (c == '}' || c == ']') {
                if (--depth == 0)
                    return true;
            }
        }
        return false;
    }

    std::string_view m_text;
    size_t m_at = 0;
};

} // namespace

SettingsEntry encodeSettingsEntry(const QString& key, SettingsValue value) {
    // Encoded before value is moved into the entry; in the other order an emptied value could be
    // written.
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

SettingsSnapshot salvageSettingsEntries(const QByteArray& fileText) {
    SettingsSnapshot entries;
    EntryScanner scanner(std::string_view(fileText.constData(), size_t(fileText.size())));
    scanner.skipSpace();
    if (!scanner.take('{'))
        return entries;
    for (;;) {
        scanner.skipSpace();
        const size_t keyStart = scanner.position();
        if (!scanner.skipString())
            return entries;
        const std::string_view keyText = scanner.slice(keyStart);
        scanner.skipSpace();
        if (!scanner.take(':'))
            return entries;
        scanner.skipSpace();
        const size_t valueStart = scanner.position();
        bool closesItself = false;
        if (!scanner.skipValue(closesItself))
            return entries;
        const std::string_view valueText = scanner.slice(valueStart);
        scanner.skipSpace();
        const bool more = scanner.take(',');
        // Without a comma, a number or word counts only if } follows: in {"a": 1, "b": 25 the
        // entry a is kept and b dropped, as 25 may be the start of 250. In {"b": "x" the closing
        // quote already proves the value whole.
        if (!more && !closesItself && !(!scanner.atEnd() && scanner.current() == '}'))
            return entries;
        std::optional<std::pair<QString, SettingsEntry>> entry = decodeEntry(keyText, valueText);
        if (!entry)
            return entries;
        entries.insert(std::move(entry->first), std::move(entry->second));
        if (!more)
            return entries;
    }
}

QByteArray encodeSettingsFile(const SettingsSnapshot& snapshot) {
    // An upper bound, so the text needs no regrowth: 4 bytes cover the opening brace and the
    // closing "\n}\n", and 8 per entry cover the longer separator (6) and ": " (2). The first
    // separator is one byte shorter, so one byte stays spare.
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
