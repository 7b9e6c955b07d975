#pragma once

#include "look/daily_look.h"

#include <QList>

namespace mirava {

// The eight reserve looks installed with the application, in their order;
// each has an installed picture and no published one.
const QList<DailyLook>& bundledReserveLooks();

// The day's catalogue from the published looks: the first look of each id,
// given the installed picture of the reserve look with the same id (none
// when there is none); with fewer than eight of them, followed by the
// reserve looks whose ids are not yet present, in reserve order. So it
// always holds at least eight looks.
QList<DailyLook> mergeWithBundledReserve(const QList<DailyLook>& published);

} // namespace mirava
