#pragma once

#include "connection/awg_tunnel_status.h"
#include "cycle/cycle_settings.h"
#include "forecast/netvane_daily_horoscope.h"
#include "look/daily_look.h"
#include "shell/mirava_modules.h"
#include "updates/netvane_internal_update.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>

namespace mirava {

// The values the shell owns and hands to its screens, at their values before
// start-up has loaded anything.
struct ShellFields {
    QString section = QStringLiteral("today");   // selected navigation section
    bool loading = true;                         // start-up has not finished
    bool vpnBusy = false;                        // the connection is being switched
    bool installingUpdate = false;               // an update hand-over is running
    std::optional<NetvaneInternalUpdate> update; // a newer build; none hides the banner
    QString userName;
    QString assistantName;
    QString assistantGender; // "male" or "female"
    QString phone;           // as entered, trimmed
    QString birthday;        // YYYY-MM-DD
    QString sign = QStringLiteral("libra");
    QString installId;
    QString journalEntry;
    std::optional<DailyLook> look;
    QSet<QString> enabledModules = defaultEnabledModules();
    std::optional<CycleSettings> cycleSettings;
    std::optional<NetvaneDailyHoroscope> forecast;
    QString forecastStatus;
    bool forecastLoading = false; // a forecast fetch is running
    bool forecastRefreshing = false; // the user's refresh of the forecast is running
    AwgTunnelStatus tunnelStatus;
    std::optional<qint64> vpnDeviceId; // configuration last connected
    int unusableCount = 0;             // refreshes in a row that found the tunnel unusable
    bool recovering = false;           // a connection recovery is running
    std::optional<QDateTime> lastRecoveryAt;

    // Name, phone and birth date are all stored and start-up is over.
    bool onboarded() const {
        return !loading && !userName.isEmpty() && !phone.isEmpty() && !birthday.isEmpty();
    }
};

} // namespace mirava
