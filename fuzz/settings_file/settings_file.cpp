// The settings file as found on disk: any bytes, decoded (or, when damaged,
// salvaged) into the store's snapshot and written back.

#include "fuzz_check.h"
#include "platform/settings_codec.h"

#include <cstddef>
#include <cstdint>
#include <optional>

using mirava::fuzz::check;

namespace {

// The kind of each value and its JSON text, key by key.
bool sameContents(const mirava::SettingsSnapshot& first, const mirava::SettingsSnapshot& second) {
    if (first.keys() != second.keys()) {
        return false;
    }
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        const mirava::SettingsEntry& other = second.value(it.key());
        if (it->value.index() != other.value.index() || it->keyJson != other.keyJson ||
            it->valueJson != other.valueJson) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray fileText(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<mirava::SettingsSnapshot> snapshot = mirava::decodeSettingsFile(fileText);
    if (!snapshot) {
        // What is kept of a damaged file is saved again: it must write back
        // as a sound file holding exactly those entries.
        const mirava::SettingsSnapshot salvaged = mirava::salvageSettingsEntries(fileText);
        const std::optional<mirava::SettingsSnapshot> written =
            mirava::decodeSettingsFile(mirava::encodeSettingsFile(salvaged));
        check(written.has_value(), "salvaged entries write back as a sound file");
        check(sameContents(salvaged, *written), "salvaged entries read back unchanged");
        return 0;
    }
    const std::optional<mirava::SettingsSnapshot> reread =
        mirava::decodeSettingsFile(mirava::encodeSettingsFile(*snapshot));
    check(reread.has_value(), "a written snapshot decodes");
    check(sameContents(*snapshot, *reread), "a written snapshot reads back unchanged");
    // The store only ever writes values of the kinds it reads.
    for (auto it = snapshot->cbegin(); it != snapshot->cend(); ++it) {
        if (std::holds_alternative<mirava::ForeignSettingsValue>(it->value)) {
            continue;
        }
        check(mirava::encodeSettingsEntry(it.key(), it->value).valueJson == it->valueJson,
              "a typed value encodes to the text it was read from");
    }
    return 0;
}
