#pragma once

#include "cycle/cycle_settings.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace mirava {

class SettingsKinds;
class SettingsStore;

// The stored form of the cycle settings:
// "mirava_cycle_start" (text, yyyy-MM-dd), "mirava_cycle_length" and
// "mirava_period_length" (integers).

// The stored settings, or none when "mirava_cycle_start" is absent or does not
// parse as an ISO 8601 date or date-time (the lengths are then not read).
// Missing lengths give 28 and 5; lengths outside the offered ranges are
// clamped into them.
std::optional<CycleSettings> readStoredCycleSettings(const SettingsStore& store);

// Writes the three keys in order, each write completing before the next.
QCoro::Task<> writeStoredCycleSettings(SettingsStore& store, CycleSettings settings);

// Adds the kinds of the three keys.
void describeCycleSettingsKeys(SettingsKinds& kinds);

// The start date parsed from its stored text: an ISO 8601 date or date-time,
// whose calendar date is taken as written.
std::optional<QDate> parseStoredCycleStart(const QString& text);

} // namespace mirava
