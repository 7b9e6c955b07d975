/*
 * Picks a look by hashing the installation and the day, with no random state, so equal arguments
 * give the same look again.
 */
#include "look/daily_look_pick.h"

#include "forecast/stable_hash.h"
#include "look/daily_look_day.h"

namespace mirava {

DailyLookCatalogExhausted::DailyLookCatalogExhausted()
    : std::runtime_error("Every daily look has been shown already") {}

QString dailyLookKeyText(const QString& installationId, const QDateTime& day) {
    // Trimming serves only the blank test; an ID with surrounding spaces is hashed with them.
    const QString installation = installationId.trimmed().isEmpty()
                                     ? QStringLiteral("mirava-local-installation")
                                     : installationId;
    return installation + u':' + dailyLookDayText(day);
}

DailyLook dailyLookFor(const QList<DailyLook>& catalogue, const QDateTime& day,
                       const QString& installationId, const QSet<QString>& seenIds) {
    QList<const DailyLook*> candidates;
    for (const DailyLook& look : catalogue) {
        if (!seenIds.contains(look.id)) {
            candidates.append(&look);
        }
    }
    // This also keeps the modulo below from dividing by zero.
    if (candidates.isEmpty()) {
        throw DailyLookCatalogExhausted();
    }
    // With a hash of 10 and 3 unseen looks the index is 1. A changed seen list can therefore move
    // the pick.
    const quint32 hash = stableHash(dailyLookKeyText(installationId, day));
    return *candidates.at(qsizetype(hash % quint32(candidates.size())));
}

} // namespace mirava
