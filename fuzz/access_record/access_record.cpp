// The user's access record as the service sends it, and the choice of a
// configuration from it.

#include "connection/config_choice.h"
#include "fuzz_check.h"
#include "net/json_text.h"
#include "net/request_errors.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

using mirava::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<nlohmann::ordered_json> answer = mirava::parseJsonObject(text);
    // Input that does not parse to a JSON object ends here, before any property is checked.
    if (!answer)
        return 0;
    mirava::NetvaneClientLookup lookup;
    try {
        // A FormatError is an accepted answer to a malformed record; an exception of another type
        // leaves the function and counts as a finding.
        lookup = mirava::NetvaneClientLookup::fromJson(*answer);
    } catch (const mirava::FormatError&) {
        return 0;
    }

    const QList<mirava::NetvaneClientConfig> usable = mirava::miravaConfigs(lookup);
    bool anyForWindows = false;
    for (qsizetype i = 0; i < usable.size(); ++i) {
        check(mirava::isUsable(usable[i]), "only usable configurations are offered");
        // Gathered before the skip of the first entry, so the flag covers the whole list for the
        // checks on the choices below.
        anyForWindows |= mirava::isForWindows(usable[i]);
        if (i == 0)
            continue;
        const bool previousPreferred = mirava::isPreferred(usable[i - 1], lookup);
        const bool preferred = mirava::isPreferred(usable[i], lookup);
        // Fails only when a preferred entry follows one that is not; comparing neighbours is
        // enough to prove the order of the whole list.
        check(previousPreferred || !preferred, "preferred configurations come first");
        // Ids matter only within the same preference: 9 before 5 passes, 5 before 9 fails, and
        // equal ids pass.
        check(previousPreferred != preferred || usable[i - 1].id >= usable[i].id,
              "among equals the higher id comes first");
    }

    const std::optional<mirava::NetvaneClientConfig> selected = mirava::selectMiravaConfig(lookup);
    const std::optional<mirava::NetvaneClientConfig> switched =
        mirava::configForSwitchingOn(lookup);
    check(selected.has_value() == !usable.isEmpty(), "a choice exists exactly when one is usable");
    check(switched.has_value() == !usable.isEmpty(),
          "a switch has a choice whenever one is usable");
    // Both choices are held to the same condition above, so testing the first one covers the
    // second. They may differ from each other, but each must be for Windows exactly when some
    // usable entry is.
    if (selected) {
        check(mirava::isForWindows(*selected) == anyForWindows,
              "a configuration for Windows is chosen whenever there is one");
        check(mirava::isForWindows(*switched) == anyForWindows,
              "a switch connects for Windows whenever it can");
    }
    return 0;
}
