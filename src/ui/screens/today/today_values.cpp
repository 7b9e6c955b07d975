/*
 * Copies the shell's fields into the Today page's values, so later changes to the fields need a
 * new call.
 */
#include "screens/today/today_values.h"

#include "shell/shell_fields.h"

namespace mirava {

// Designated initialisers must keep the declaration order of TodayValues. Cycle settings are
// reduced to whether they exist.
TodayValues todayValuesFrom(const ShellFields& fields) {
    return TodayValues{
        .userName = fields.userName,
        .assistantName = fields.assistantName,
        .look = fields.look,
        .forecast = fields.forecast,
        .forecastStatus = fields.forecastStatus,
        .forecastLoading = fields.forecastLoading,
        .forecastRefreshing = fields.forecastRefreshing,
        .hasCycleSettings = fields.cycleSettings.has_value(),
        .enabledModules = fields.enabledModules,
        .journalEntry = fields.journalEntry,
    };
}

} // namespace mirava
