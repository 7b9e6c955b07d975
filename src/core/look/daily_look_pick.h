#pragma once

#include "look/daily_look.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <stdexcept>

namespace mirava {

// Every look of the catalogue has been shown on this installation already.
class DailyLookCatalogExhausted : public std::runtime_error {
public:
    DailyLookCatalogExhausted();
};

// The text the day's pick is hashed from: the installation ID (as given)
// when it is not blank, else "mirava-local-installation"; then ":" and the
// day text of `day`, e.g. "abc:2026-07-15T00:00:00.000Z".
QString dailyLookKeyText(const QString& installationId, const QDateTime& day);

// The day's look among the catalogue looks whose ids are not in `seenIds`
// (in catalogue order): the one at the stable hash of the key text modulo
// their number. Throws DailyLookCatalogExhausted when none is left.
DailyLook dailyLookFor(const QList<DailyLook>& catalogue, const QDateTime& day,
                       const QString& installationId, const QSet<QString>& seenIds);

} // namespace mirava
