#pragma once

#include "forecast/netvane_daily_horoscope.h"
#include "kit/card.h"

#include <QList>
#include <functional>

namespace mirava {

class AstroDetail;
class EditorialLabel;
class EnergyBadge;
class ForecastStatus;
class SignButton;

// The "horoscope" card: the sign with its chooser button and the energy
// badge, the overview, five detail blocks, and a status strip that is a
// refresh button for forecasts that are not fresh from the service; the strip
// shows while a refresh or any other forecast fetch runs.
class ForecastCard : public Card {
    Q_OBJECT
public:
    ForecastCard(std::function<void()> onChooseSign, std::function<void()> onRefresh,
                 QWidget* parent = nullptr);

    void setForecast(const NetvaneDailyHoroscope& forecast, const QString& status,
                     bool refreshing = false, bool loading = false);

    SignButton* signButton() const { return m_sign; }
    EnergyBadge* energyBadge() const { return m_energy; }
    EditorialLabel* overview() const { return m_overview; }
    const QList<AstroDetail*>& details() const { return m_details; }
    ForecastStatus* status() const { return m_status; }
    bool showsStatus() const;

private:
    SignButton* m_sign;
    EnergyBadge* m_energy;
    EditorialLabel* m_overview;
    QList<AstroDetail*> m_details;
    QWidget* m_statusArea; // the status strip with the gap above it
    ForecastStatus* m_status;
};

// Whether a status line asks for the strip with the refresh button: any
// non-empty status except the one of a forecast fetched just now.
bool showsForecastStatus(const QString& status);

} // namespace mirava
