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

    SignButton* signButton() const { return sign_; }
    EnergyBadge* energyBadge() const { return energy_; }
    EditorialLabel* overview() const { return overview_; }
    const QList<AstroDetail*>& details() const { return details_; }
    ForecastStatus* status() const { return status_; }
    bool showsStatus() const;

private:
    SignButton* sign_;
    EnergyBadge* energy_;
    EditorialLabel* overview_;
    QList<AstroDetail*> details_;
    QWidget* statusArea_; // the status strip with the gap above it
    ForecastStatus* status_;
};

// Whether a status line asks for the strip with the refresh button: any
// non-empty status except the one of a forecast fetched just now.
bool showsForecastStatus(const QString& status);

} // namespace mirava
