#pragma once

#include "forecast/netvane_daily_horoscope.h"
#include "look/daily_look.h"

#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace mirava {

struct ShellFields;

// What the Today screen shows, as the shell holds it.
struct TodayValues {
    QString userName;
    QString assistantName;
    std::optional<DailyLook> look;                 // none: no look could be chosen today
    std::optional<NetvaneDailyHoroscope> forecast; // none: the placeholder forecast is shown
    QString forecastStatus;
    bool forecastLoading = false; // a forecast fetch is running
    bool forecastRefreshing = false; // the refresh button's reload is running
    bool hasCycleSettings = false;
    QSet<QString> enabledModules;
    QString journalEntry;
};

// The shell's actions the Today screen may call, each only when the user
// presses the matching control.
struct TodayActions {
    std::function<void()> chooseSign;
    std::function<void()> share;
    std::function<void()> editJournal;
    std::function<void()> openCycleFromAssistant;
    std::function<void()> refreshForecast;
    std::function<void()> openProfile;
};

// The Today screen's values from the shell's fields.
TodayValues todayValuesFrom(const ShellFields& fields);

} // namespace mirava
