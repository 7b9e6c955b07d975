/*
 * Filters and orders a record's configurations, then picks one. Both choices start from
 * miravaConfigs, so an unusable configuration is never returned.
 */
#include "connection/config_choice.h"

#include <algorithm>

namespace mirava {

QList<NetvaneClientConfig> miravaConfigs(const NetvaneClientLookup& lookup) {
    QList<NetvaneClientConfig> usable;
    for (const NetvaneClientConfig& config : lookup.configs) {
        if (isUsable(config))
            usable.append(config);
    }
    // With ids 5 (preferred), 7 and 9 the order is 5, 9, 7. Entries equal in both respects keep
    // the record's order.
    std::stable_sort(usable.begin(), usable.end(),
                     [&lookup](const NetvaneClientConfig& a, const NetvaneClientConfig& b) {
                         const bool aPreferred = isPreferred(a, lookup);
                         const bool bPreferred = isPreferred(b, lookup);
                         if (aPreferred != bPreferred)
                             return aPreferred;
                         return a.id > b.id;
                     });
    return usable;
}

std::optional<NetvaneClientConfig> selectMiravaConfig(const NetvaneClientLookup& lookup) {
    const QList<NetvaneClientConfig> usable = miravaConfigs(lookup);
    const auto forWindows = std::find_if(usable.cbegin(), usable.cend(), isForWindows);
    if (forWindows != usable.cend())
        return *forWindows;
    if (!usable.isEmpty())
        return usable.first();
    return std::nullopt;
}

std::optional<NetvaneClientConfig> configForSwitchingOn(const NetvaneClientLookup& lookup) {
    std::optional<NetvaneClientConfig> highest;
    for (const NetvaneClientConfig& config : miravaConfigs(lookup)) {
        // Comparing ids again is needed because the list puts preferred entries first: for Windows
        // entries 5 (preferred) and 9, selectMiravaConfig gives 5 and this loop gives 9.
        if (isForWindows(config) && (!highest || config.id > highest->id))
            highest = config;
    }
    if (highest)
        return highest;
    return selectMiravaConfig(lookup);
}

} // namespace mirava
